/*
 * Feeds made-up input frames to an InputController and compares the direction code it reports for
 * each one. The controller remembers the press and whether there has been a release, so the order
 * of the frames matters and the same idle frame can give different answers. The last test checks
 * how such codes turn into unit steps.
 */
#include "core/Engine.h"
#include "game/InputController.h"
#include "game/SwipeDirection.h"

#include <gtest/gtest.h>

#include <vector>

namespace cv {
namespace {

namespace SD = SwipeDirection;

// Pointer frames in screen pixels, y down.
InputState down(Vec2 p_at) {
    InputState l_s;
    // The frame of a press counts as held too; the one-frame tap below has to switch held off
    // again.
    l_s.pointer.downThisFrame = l_s.pointer.held = true;
    l_s.pointer.position = p_at;
    return l_s;
}
InputState held(Vec2 p_at) {
    InputState l_s;
    l_s.pointer.held = true;
    l_s.pointer.position = p_at;
    return l_s;
}
InputState released(Vec2 p_at) {
    InputState l_s;
    l_s.pointer.releasedThisFrame = true;
    l_s.pointer.position = p_at;
    return l_s;
}
InputState idle() { return {}; }

class Input : public ::testing::Test {
protected:
    // All frames go to the same controller in order, with one result for each.
    std::vector<int> run(const std::vector<InputState>& p_frames) {
        std::vector<int> l_out;
        for (const InputState& l_frame : p_frames) l_out.push_back(input.getSwipeDirection(l_frame));
        return l_out;
    }
    // engine must stay declared before input, since members are initialised in this order and
    // input refers to a component inside the engine.
    Engine engine{"."};
    InputController& input = engine.createRoot("input").addComponent<InputController>();
};

// A drag of 30 pixels is still a tap and one of 51 is a swipe. For the tie, (200, 200) to (280,
// 120) is 80 across and 80 up; the vertical wins, and a smaller y means up.
TEST_F(Input, SwipesAndTaps) {
    struct Case {
        const char* what;
        std::vector<InputState> frames;
        std::vector<int> reported;
    };
    const Vec2 START{200, 200};
    const std::vector<Case> CASES = {
        {"a short drag is a tap", {down(START), held({230, 200}), released({230, 200})}, {0, 0, SD::TAP}},
        {"press and release in one frame", {[&] { InputState l_s = down(START); l_s.pointer.releasedThisFrame = true; l_s.pointer.held = false; return l_s; }()}, {SD::TAP}},
        {"a tie is vertical, and screen-up is up", {down(START), held({280, 120}), held({280, 120})}, {0, SD::UP, SD::UP}},
        {"a held swipe repeats", {down(START), held({80, 200}), held({80, 205}), held({75, 190})}, {0, SD::LEFT, SD::LEFT, SD::LEFT}},
        {"down is screen-down", {down(START), held({200, 260})}, {0, SD::DOWN}},
        {"right", {down(START), held({251, 200})}, {0, SD::RIGHT}},
        {"the release of a swipe names no direction", {down(START), held({300, 200}), released({300, 200}), idle()}, {0, SD::RIGHT, 0, SD::ZERO}},
        {"nothing before the first release", {idle(), idle()}, {0, 0}},
    };
    for (const Case& l_case : CASES) {
        // A new controller for each case, because a release in an earlier one would turn the last
        // case's 0 into SD::ZERO.
        InputController& l_fresh = engine.createRoot(l_case.what).addComponent<InputController>();
        std::vector<int> l_out;
        for (const InputState& l_frame : l_case.frames) l_out.push_back(l_fresh.getSwipeDirection(l_frame));
        EXPECT_EQ(l_out, l_case.reported) << l_case.what;
    }
}

TEST_F(Input, AfterAReleaseTheIdlePointerReportsZero) {
    EXPECT_EQ(run({down({0, 0}), released({0, 0}), idle(), idle()}), (std::vector<int>{0, SD::TAP, SD::ZERO, SD::ZERO}));
}

// Letting go of a key gives a single 0, like the release of a swipe, and then SD::ZERO. After a
// tap SD::ZERO follows at once.
TEST_F(Input, HeldKeysActLikeAHeldSwipe) {
    InputState l_left;
    l_left.heldDirectionBits = SD::LEFT;
    InputState l_tap;
    l_tap.tapPressed = true;
    EXPECT_EQ(run({l_left, l_left, idle(), idle(), l_tap, idle()}),
              (std::vector<int>{SD::LEFT, SD::LEFT, 0, SD::ZERO, SD::TAP, SD::ZERO}));
}

// 11 pixels would be a tap by default, where even 30 are too few. With the limit at 10 they are a
// swipe, so the release reports 0 and not a tap.
TEST_F(Input, TheSwipeDistanceIsConfigurable) {
    input.minSwipeDist = 10;
    EXPECT_EQ(run({down({0, 0}), held({11, 0}), released({11, 0})}), (std::vector<int>{0, SD::RIGHT, 0}));
}

TEST(SwipeDirectionTest, OnlySingleDirectionBitsMakeSteps) {
    EXPECT_EQ(SD::getDirection(SD::UP), Vec2::up());
    EXPECT_EQ(SD::getDirection(SD::DOWN), Vec2::down());
    EXPECT_EQ(SD::getDirection(SD::LEFT), Vec2::left());
    EXPECT_EQ(SD::getDirection(SD::RIGHT), Vec2::right());
    for (int l_other : {0, SD::ZERO, SD::TAP, SD::LEFT | SD::UP, SD::RIGHT | SD::TAP})
        EXPECT_EQ(SD::getDirection(l_other), Vec2::zero()) << l_other;
}

} // namespace
} // namespace cv

#include "game/SwipeDirection.h"
#include "map/TurnFixture.h"
#include "platform/sdl/DeviceInput.h"

#include <gtest/gtest.h>

namespace cv::test {

namespace {

SDL_Event key(Uint32 p_type, SDL_Keycode p_key) {
    SDL_Event l_e{};
    l_e.type = p_type;
    l_e.key.keysym.sym = p_key;
    return l_e;
}

// Key events at display frames of 1/30 s, read by the front end's device input as the window does:
// the events of a frame come before that frame runs.
class KeyQueueTest : public TurnTest {
protected:
    static constexpr double FRAME = 1.0 / 30.0;
    struct Event {
        int frame;
        Uint32 type;
        SDL_Keycode key;
    };

    void run(const std::vector<Event>& p_events, int p_frames) {
        for (int f = 0; f < p_frames; ++f) {
            for (const Event& l_e : p_events)
                if (l_e.frame == f) m_device.handle(key(l_e.type, l_e.key));
            m_device.fillFrame(sim.engine().input());
            sim.engine().frame(FRAME);
        }
    }
    // The frame of the first step in which the hunter is under way.
    int firstTurnFrame() {
        for (int f = 0; f < 40; ++f) {
            run({{0, SDL_KEYDOWN, SDLK_RIGHT}, {0, SDL_KEYUP, SDLK_RIGHT}}, 1);
            if (sim.state() != GameStateDefinition::IDLE) return f;
        }
        return -1;
    }
    int hunterX() { return static_cast<int>(hunter().position.x); }

    DeviceInput m_device;
};

} // namespace

TEST_F(KeyQueueTest, AShortTapIsOneStepWhateverFrameItFallsIn) {
    // 25 logic steps in 30 frames: some frames run no step, where a tap used to vanish.
    for (int l_offset = 0; l_offset < 6; ++l_offset) {
        SCOPED_TRACE(l_offset);
        start({"P...........", "############"});
        run({}, l_offset);
        run({{0, SDL_KEYDOWN, SDLK_RIGHT}, {0, SDL_KEYUP, SDLK_RIGHT}}, 1);
        run({}, 20);
        EXPECT_EQ(hunterX(), 1);
        EXPECT_EQ(sim.undoPoints(), 1);
    }
}

TEST_F(KeyQueueTest, PressesDuringATurnAreKeptOneMoveDeep) {
    struct Case {
        const char* name;
        std::vector<Event> events; // frames counted from the frame after the first step began
        int x;                     // where the hunter ends (he starts at 0 and steps right first)
        int undoPoints;
    };
    const std::vector<Case> l_cases = {
        {"a tap during the turn", {{1, SDL_KEYDOWN, SDLK_RIGHT}, {1, SDL_KEYUP, SDLK_RIGHT}}, 2, 2},
        {"pressed early, let go late in the turn", {{0, SDL_KEYDOWN, SDLK_RIGHT}, {5, SDL_KEYUP, SDLK_RIGHT}}, 2, 2},
        {"two taps: only the last is kept",
         {{1, SDL_KEYDOWN, SDLK_RIGHT}, {1, SDL_KEYUP, SDLK_RIGHT}, {3, SDL_KEYDOWN, SDLK_LEFT}, {3, SDL_KEYUP, SDLK_LEFT}},
         0, 2},
        {"a throw key during the turn", {{2, SDL_KEYDOWN, SDLK_SPACE}, {2, SDL_KEYUP, SDLK_SPACE}}, 1, 2},
        {"a throw key held a second throws once", {{2, SDL_KEYDOWN, SDLK_SPACE}, {32, SDL_KEYUP, SDLK_SPACE}}, 1, 2},
    };
    for (const Case& l_c : l_cases) {
        SCOPED_TRACE(l_c.name);
        start({"P...........", "############"});
        ASSERT_GE(firstTurnFrame(), 0);
        run(l_c.events, 60);
        EXPECT_EQ(hunterX(), l_c.x);
        EXPECT_EQ(sim.undoPoints(), l_c.undoPoints);
        EXPECT_EQ(controller().queuedInput(), 0) << "the kept press was used up";
    }
}

TEST_F(KeyQueueTest, AHeldKeyStillWalksOnAndAPauseOrAnUndoDropsTheKeptPress) {
    start({"P...........", "############"});
    run({{0, SDL_KEYDOWN, SDLK_RIGHT}, {30, SDL_KEYUP, SDLK_RIGHT}}, 60);
    EXPECT_GE(hunterX(), 3) << "a second held walks about four steps";

    start({"P...........", "############"});
    ASSERT_GE(firstTurnFrame(), 0);
    run({{0, SDL_KEYDOWN, SDLK_RIGHT}, {0, SDL_KEYUP, SDLK_RIGHT}}, 1);
    ASSERT_NE(controller().queuedInput(), 0);
    controller().togglePause();
    controller().togglePause();
    run({}, 30);
    EXPECT_EQ(hunterX(), 1) << "a press kept before a pause is not played after it";

    ASSERT_GE(firstTurnFrame(), 0);
    run({{0, SDL_KEYDOWN, SDLK_RIGHT}, {0, SDL_KEYUP, SDLK_RIGHT}}, 1);
    ASSERT_NE(controller().queuedInput(), 0);
    controller().undo(false);
    EXPECT_EQ(controller().queuedInput(), 0) << "an undo drops the press kept during the undone turn";
}

} // namespace cv::test

/*
 * Tests the canvas model without drawing: resolving rectangles, choosing a scale factor, passing
 * scale and group switches down the tree, and routing pointer and keys to buttons. The first two
 * tests run tables of cases straight through the arithmetic. The others share a fixture with one
 * root canvas; for input they fill the engine's InputState and run a frame, in which the canvas
 * handles it. What the canvas claims shows afterwards in that same InputState, where overUi is set
 * or the direction bits are cleared.
 */
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/PointerDownHandler.h"
#include "game/SwipeDirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cv {
namespace {

// The vectors stand in the order in which the table lists them. With y up, expected.min is the
// lower left corner.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

TEST(RectTransform, ResolvesAnchorsPivotAndSizeInTheParent) {
    const Rect l_parent{{100, 50}, {800, 600}};
    // The parent spans x 100..900 and y 50..650. A size is the anchors' span of the parent plus
    // sizeDelta, and the pivot is the point of the box that lands on the anchor position. For the
    // right half: the width is 0.5 * 800 - 10 = 390, and the left edge is 500 + 10 = 510. For the
    // top-right corner: 900 - 10 - 64 = 826 and 650 - 10 - 32 = 608.
    const RectCase l_cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{400, 300}, {200, 100}}},
        {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100}, {{430, 280}, {200, 100}}},
        {"top-right corner, pivot on its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {64, 32}, {{826, 608}, {64, 32}}},
        {"bottom-left, pivot at the centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {40, 40}, {{80, 30}, {40, 40}}},
        {"stretched with a margin of 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{120, 70}, {760, 560}}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{100, 570}, {800, 80}}},
        {"right half, pivot left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {10, 0}, {-10, 0}, {{510, 50}, {390, 600}}},
    };
    Engine l_engine{"."};
    auto& l_rect = l_engine.createRoot("r").addComponent<RectTransform>();
    // One RectTransform serves all the cases, so each pass sets all five fields and nothing
    // carries over from the case before.
    for (const RectCase& l_case : l_cases) {
        l_rect.anchorMin = l_case.anchorMin;
        l_rect.anchorMax = l_case.anchorMax;
        l_rect.pivot = l_case.pivot;
        l_rect.anchoredPosition = l_case.anchoredPosition;
        l_rect.sizeDelta = l_case.sizeDelta;
        Rect l_got = l_rect.resolve(l_parent);
        EXPECT_FLOAT_EQ(l_got.min.x, l_case.expected.min.x) << l_case.name;
        EXPECT_FLOAT_EQ(l_got.min.y, l_case.expected.min.y) << l_case.name;
        EXPECT_FLOAT_EQ(l_got.size.x, l_case.expected.size.x) << l_case.name;
        EXPECT_FLOAT_EQ(l_got.size.y, l_case.expected.size.y) << l_case.name;
    }
}

TEST(CanvasScaler, FollowsWidthHeightOrABlendInBetween) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    };
    // Measured against 1280x720. At 2560x720 the width ratio is 2 and the height ratio 1; halfway
    // between them is sqrt(2), not 1.5, since the blend works on powers of the ratios. For
    // 1280x1440, a match of 1.5 without the clamp would give 2 to the power 1.5, about 2.83, in
    // place of 2.
    const Case l_cases[] = {
        {{1280, 720}, 0.0f, 1.0f},     {{2560, 1440}, 0.3f, 2.0f}, {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f},     {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{640, 720}, 0.0f, 0.5f},      {{1280, 1440}, 1.5f, 2.0f}, // the match is clamped to 0..1
    };
    Engine l_engine{"."};
    auto& l_scaler = l_engine.createRoot("s").addComponent<CanvasScaler>();
    for (const Case& l_case : l_cases) {
        l_scaler.matchWidthOrHeight = l_case.match;
        EXPECT_NEAR(l_scaler.scaleFactor(l_case.screen), l_case.factor, 1e-5f)
            << l_case.screen.x << "x" << l_case.screen.y << " match " << l_case.match;
    }
}

// A 1280x720 screen with a canvas at the reference resolution: canvas units are pixels, y up.
class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() {
        // The canvas takes its screen size from the camera, so this is what makes the scaler's
        // factor 1 and lets the tests state positions in whole pixels.
        m_engine.camera().pixelWidth = 1280;
        m_engine.camera().pixelHeight = 720;
        m_root = &m_engine.createRoot("Canvas");
        m_canvas = &m_root->addComponent<Canvas>();
        m_root->addComponent<CanvasScaler>();
    }

    // The position is the offset of the box's centre from its parent's centre, as long as the
    // anchors and pivot keep their defaults. A 400x200 box at {0, 0} on the root thus starts at
    // (440, 260).
    SceneObject& box(SceneObject& p_parent, const std::string& p_name, Vec2 p_position, Vec2 p_size) {
        SceneObject& l_o = p_parent.createChild(p_name);
        auto& l_rect = l_o.addComponent<RectTransform>();
        l_rect.anchoredPosition = p_position;
        l_rect.sizeDelta = p_size;
        return l_o;
    }
    // A button placed at {0, 0} on the root covers x 540..740 and y 330..390. The listener keeps a
    // reference to p_clicks, so the counter must live as long as the button can be clicked.
    Button& button(SceneObject& p_parent, const std::string& p_name, Vec2 p_position, int& p_clicks) {
        SceneObject& l_o = box(p_parent, p_name, p_position, {200, 60});
        l_o.addComponent<Image>();
        Button& l_b = l_o.addComponent<Button>();
        l_b.addClickListener([&p_clicks] { ++p_clicks; });
        return l_b;
    }
    // One frame with the pointer at a canvas point (centre of the screen is (640, 360)).
    void pointer(Vec2 p_canvas, bool p_down, bool p_held, bool p_up) {
        InputState& l_in = m_engine.input();
        // Starting from an empty state drops keys and the overUi flag of the previous frame, so
        // what a test reads afterwards was set by this frame.
        l_in = {};
        // The raw pointer position counts y from the top, so canvas y 370 is passed as 350.
        l_in.pointer = {p_down, p_held, p_up, {p_canvas.x, 720 - p_canvas.y}, false};
        m_engine.frame(1.0 / 30);
    }
    // Takes two frames, the press and then the release, so listeners have run by the time it
    // returns.
    void tap(Vec2 p_canvas) {
        pointer(p_canvas, true, true, false);
        pointer(p_canvas, false, false, true);
    }
    // Two calls in a row with the same bits look like one key held down. A call with 0 in between
    // releases it, so that the next one counts as a new press.
    void keys(int p_bits, bool p_confirm = false) {
        InputState& l_in = m_engine.input();
        l_in = {};
        l_in.heldDirectionBits = p_bits;
        l_in.tapPressed = p_confirm;
        m_engine.frame(1.0 / 30);
    }
    // Returns a reference into p_layout, so the vector must be kept in a variable while the result
    // is used. With a repeated name the first element wins.
    const CanvasElement& element(const std::vector<CanvasElement>& p_layout, const std::string& p_name) {
        for (const CanvasElement& l_e : p_layout)
            if (l_e.object->name() == p_name) return l_e;
        throw std::runtime_error("no element " + p_name);
    }

    Engine m_engine{"."};
    SceneObject* m_root = nullptr;
    Canvas* m_canvas = nullptr;
};

TEST_F(CanvasTest, ScalesAboutThePivotDownTheTree) {
    SceneObject& l_panel = box(*m_root, "panel", {0, 0}, {400, 200});
    SceneObject& l_corner = box(l_panel, "corner", {0, 0}, {40, 20});
    auto* l_rect = l_corner.getComponent<RectTransform>();
    l_rect->anchorMin = l_rect->anchorMax = l_rect->pivot = {1, 1};
    l_panel.setLocalScale({2, 2, 1});
    auto l_layout = m_canvas->layout();
    // Unscaled, the panel is 400x200 from (440, 260). Doubled about its centre (640, 360) it
    // reaches from (240, 160) to (1040, 560), and the 80x40 corner box ends at that last point:
    // 1040 - 80 = 960 and 560 - 40 = 520.
    EXPECT_EQ(element(l_layout, "panel").rect, (Rect{{240, 160}, {800, 400}}));
    // The corner box keeps to the panel's top-right corner, twice as large.
    EXPECT_EQ(element(l_layout, "corner").rect, (Rect{{960, 520}, {80, 40}}));
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAndSwitchesDownTheTree) {
    SceneObject& l_outer = box(*m_root, "outer", {0, 0}, {400, 400});
    auto& l_outerGroup = l_outer.addComponent<CanvasGroup>();
    l_outerGroup.alpha = 0.5f;
    SceneObject& l_inner = box(l_outer, "inner", {0, 0}, {100, 100});
    auto& l_innerGroup = l_inner.addComponent<CanvasGroup>();
    l_innerGroup.alpha = 0.4f;
    l_outerGroup.interactable = false;
    l_innerGroup.blocksInput = false;
    box(l_inner, "leaf", {0, 0}, {10, 10});
    auto l_layout = m_canvas->layout();
    EXPECT_FLOAT_EQ(element(l_layout, "outer").group.alpha, 0.5f);
    // The leaf has no group of its own and gets the product of those above it, 0.5 * 0.4 = 0.2.
    // The switches combine so that one false turns off everything below it but nothing above: the
    // outer box still blocks input.
    EXPECT_FLOAT_EQ(element(l_layout, "leaf").group.alpha, 0.2f);
    EXPECT_FALSE(element(l_layout, "leaf").group.interactable);
    EXPECT_TRUE(element(l_layout, "outer").group.blocksInput);
    EXPECT_FALSE(element(l_layout, "leaf").group.blocksInput);
    l_inner.setActive(false);
    // The one element left is the outer box; the leaf goes with its parent, and the canvas root is
    // not listed.
    EXPECT_EQ(m_canvas->layout().size(), 1u) << "an inactive subtree is not laid out";
}

TEST_F(CanvasTest, AClickNeedsPressAndReleaseInsideAUsableButton) {
    int l_clicks = 0;
    Button& l_button = button(*m_root, "play", {0, 0}, l_clicks);
    // The button reaches to x = 740, so only the first point lies on it.
    const Vec2 l_inside{700, 370}, l_outside{900, 370};

    tap(l_inside);
    EXPECT_EQ(l_clicks, 1);
    pointer(l_inside, true, true, false);
    EXPECT_TRUE(l_button.pressed());
    // While the pointer is held outside, the button no longer looks pressed, yet the gesture still
    // belongs to the UI, which is why overUi stays set.
    pointer(l_outside, false, true, false);
    EXPECT_FALSE(l_button.pressed()) << "dragged off";
    EXPECT_TRUE(m_engine.input().pointer.overUi) << "a press that began on a button is not a swipe for the level";
    pointer(l_outside, false, false, true);
    // The reverse case: a press on empty canvas must not turn into a click when it is released
    // over the button.
    pointer(l_outside, true, true, false);
    pointer(l_inside, false, false, true);
    EXPECT_EQ(l_clicks, 1) << "released outside, or pressed outside";

    // Both flags arrive together at a low frame rate, so the press has to be handled before the
    // release or the click would be lost.
    pointer(l_inside, true, true, true); // down and up within one frame
    EXPECT_EQ(l_clicks, 2);

    l_button.interactable = false;
    tap(l_inside);
    // Switched back on first, so that the second tap is refused by the group alone.
    l_button.interactable = true;
    m_root->addComponent<CanvasGroup>().interactable = false;
    tap(l_inside);
    EXPECT_EQ(l_clicks, 2) << "not interactable, itself or through a group";
}

TEST_F(CanvasTest, AnOverlayThatBlocksShieldsTheButtonsBelowIt) {
    int l_clicks = 0;
    button(*m_root, "play", {0, 0}, l_clicks);
    // Created after the button, the overlay is the later sibling and therefore lies on top of it.
    SceneObject& l_overlay = m_root->createChild("overlay");
    l_overlay.addComponent<RectTransform>().stretch();
    l_overlay.addComponent<Image>();
    auto& l_group = l_overlay.addComponent<CanvasGroup>();

    tap({640, 360});
    EXPECT_EQ(l_clicks, 0);
    EXPECT_TRUE(m_engine.input().pointer.overUi) << "the level below must not take the tap either";
    l_group.blocksInput = false;
    tap({640, 360});
    EXPECT_EQ(l_clicks, 1);
    l_overlay.setActive(false);
    tap({640, 360});
    EXPECT_EQ(l_clicks, 2);
    tap({640, 360});
    // The front end carries the flag over; only the pointer moves.
    m_engine.input().pointer.position = {10, 710};
    // Set by hand because pointer() would empty the InputState and so clear overUi itself. The
    // last tap left the flag set; this frame, with the pointer in the bottom left corner away from
    // the button, has to clear it.
    m_engine.input().pointer.releasedThisFrame = false;
    m_engine.frame(1.0 / 30);
    EXPECT_FALSE(m_engine.input().pointer.overUi);
}

// Deriving from Component lets it sit on a scene object, and the handler interface is what a press
// looks for there.
class PressCounter final : public Component, public PointerDownHandler {
public:
    int presses = 0;
    void onPointerDown() override { ++presses; }
};

TEST_F(CanvasTest, APressReachesTheNearestHandlerAtOnceEvenOnADisabledButton) {
    int l_clicks = 0;
    Button& l_button = button(*m_root, "switch", {0, 0}, l_clicks);
    auto& l_own = l_button.object().addComponent<PressCounter>();
    auto& l_above = m_root->addComponent<PressCounter>();
    // The label lies over the button and takes the hit, but has no handler. The search climbs to
    // its parent, finds l_own and stops before the root's counter.
    SceneObject& l_label = box(l_button.object(), "label", {0, 0}, {100, 30});
    l_label.addComponent<Image>();
    l_button.interactable = false;

    pointer({640, 360}, true, true, false);
    EXPECT_EQ(l_own.presses, 1) << "a press on the label goes up to the switch";
    EXPECT_EQ(l_above.presses, 0) << "only the nearest";
    pointer({640, 360}, false, false, true);
    EXPECT_EQ(l_own.presses, 1) << "the release is no press";
    // The root has a handler, but the search starts from an element that was hit, and at (20, 20)
    // there is none.
    tap({20, 20});
    EXPECT_EQ(l_above.presses, 0) << "nothing there catches the pointer";
}

TEST_F(CanvasTest, WorldPointsMapThroughTheMainCamera) {
    Camera& l_camera = m_engine.camera();
    l_camera.position = {10, 4, -10};
    l_camera.orthographicSize = 5; // 72 pixels per unit on 720 rows
    Vec2 l_centre = m_canvas->worldToCanvas({10, 4, 0});
    EXPECT_FLOAT_EQ(l_centre.x, 640);
    EXPECT_FLOAT_EQ(l_centre.y, 360);
    // One unit right is 72 pixels, 640 + 72 = 712; two units down are 144, 360 - 144 = 216.
    Vec2 l_offset = m_canvas->worldToCanvas({11, 2, 0});
    EXPECT_FLOAT_EQ(l_offset.x, 712);
    EXPECT_FLOAT_EQ(l_offset.y, 216);
}

TEST_F(CanvasTest, ListenersRunInOrderAndCanBeRemoved) {
    int l_clicks = 0;
    Button& l_button = button(*m_root, "play", {0, 0}, l_clicks);
    std::string l_order;
    auto l_a = l_button.addClickListener([&] { l_order += "a"; });
    l_button.addClickListener([&] { l_order += "b"; });
    // A listener may remove another during the click; that one still sees this click.
    l_button.addClickListener([&] { l_button.removeClickListener(l_a); });
    l_button.click();
    // The first click gives "ab" and the second only "b". The third listener runs again here with
    // an id that is already gone, which must change nothing. The counting listener added by
    // button() is untouched, hence two clicks.
    l_button.click();
    EXPECT_EQ(l_order, "abb");
    EXPECT_EQ(l_clicks, 2);
}

TEST_F(CanvasTest, ArrowsMoveTheFocusAndConfirmPressesIt) {
    // The buttons stand 100 units apart from top to bottom, in the order in which DOWN visits
    // them.
    int l_resume = 0, l_restart = 0, l_quit = 0;
    Button& l_top = button(*m_root, "resume", {0, 100}, l_resume);
    Button& l_middle = button(*m_root, "restart", {0, 0}, l_restart);
    button(*m_root, "quit", {0, -100}, l_quit);

    keys(0, true);
    EXPECT_EQ(m_canvas->focus(), &l_top) << "the first button has the focus before any arrow";
    EXPECT_EQ(l_resume, 1) << "and the confirm key presses it on first arrival";
    keys(SwipeDirection::DOWN);
    EXPECT_EQ(m_canvas->focus(), &l_middle);
    EXPECT_EQ(m_engine.input().heldDirectionBits, 0) << "keys for the menu do not reach the level";
    keys(SwipeDirection::DOWN); // still held: no repeat
    EXPECT_EQ(m_canvas->focus(), &l_middle);
    keys(0);
    // This press reaches the last button; the next DOWN finds nothing below it, and the focus
    // neither wraps round nor gets lost.
    keys(SwipeDirection::DOWN);
    keys(0);
    keys(SwipeDirection::DOWN);
    keys(0);
    EXPECT_EQ(m_canvas->focus()->object().name(), "quit") << "stays on the last one";
    keys(SwipeDirection::UP);
    keys(0, true);
    EXPECT_EQ(l_restart, 1);
    EXPECT_TRUE(l_middle.focused());

    // The focus is worked out anew in the next frame, so a frame without keys is enough to move
    // it. The confirm after that lands on the first button and raises l_resume to 2.
    l_middle.interactable = false;
    keys(0);
    EXPECT_EQ(m_canvas->focus(), &l_top) << "a disabled button gives the focus back to the first";
    keys(0, true);
    EXPECT_EQ(l_restart, 1);
    EXPECT_EQ(l_resume, 2);
}

TEST_F(CanvasTest, KeysPassToTheLevelWhenNoButtonCanTakeTheFocus) {
    int l_clicks = 0;
    Button& l_hud = button(*m_root, "undo", {0, 0}, l_clicks);
    // The button can still be clicked with the pointer but is passed over for keys. With no other
    // candidate, the canvas leaves both the arrow and the confirm in the InputState for the level.
    l_hud.keyboardFocus = false;
    keys(SwipeDirection::LEFT, true);
    EXPECT_EQ(m_engine.input().heldDirectionBits, SwipeDirection::LEFT);
    EXPECT_TRUE(m_engine.input().tapPressed);
    EXPECT_EQ(l_clicks, 0);

    l_hud.keyboardFocus = true;
    SceneObject& l_overlay = m_root->createChild("overlay");
    l_overlay.addComponent<RectTransform>().stretch();
    // An image stretched over the canvas covers the button even without a CanvasGroup.
    l_overlay.addComponent<Image>();
    // Releases LEFT, held since the earlier call, so that the next frame brings a fresh press and
    // the focus is not missing merely for lack of one.
    keys(0);
    keys(SwipeDirection::LEFT, true);
    EXPECT_EQ(m_canvas->focus(), nullptr) << "a covered button cannot take the focus";
    EXPECT_EQ(l_clicks, 0);
}

} // namespace
} // namespace cv

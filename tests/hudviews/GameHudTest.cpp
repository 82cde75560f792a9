/*
 * Drives the in-level HUD through simulated frames and pointer taps, checking its sliding button
 * row, its button actions and the cross that flies to the indicator. The fixture's constructor
 * opens the HUD, so a test starts with the row still slid away and decides itself how much time
 * passes. seconds() advances in steps of 0.02, which lets tests look just before and just after an
 * animation ends. Calls that stop an animation are checked before another frame runs, so their
 * effect must be immediate.
 */
#include "HudViewFixture.h"

#include "app/GameHud.h"
#include "core/Button.h"
#include "core/CanvasAnimator.h"
#include "core/RectTransform.h"
#include "core/Toggle.h"

#include <cmath>
#include <vector>

namespace cv::test {
namespace {

// The base fixture has to be built first, because opening the HUD needs its view controller. The
// row's y offset is 0 when in place and 100 when slid away.
class GameHudTest : public HudViewFixture {
protected:
    GameHudTest() : hud(open<GameHud>(ViewDefinition::GAME_HUD)) {}
    Vec2 row() const { return hud.m_buttonLayout->anchoredPosition; }

    GameHud& hud;
};

TEST_F(GameHudTest, OpeningSlidesTheRowInHidesTheDeadAreaAndWiresTheButtonsWithoutKeyFocus) {
    EXPECT_EQ(row(), (Vec2{0, 100})) << "the template keeps the row slid away";
    EXPECT_FALSE(hud.m_deadArea->object().activeSelf());
    seconds(0.5);
    EXPECT_EQ(row(), (Vec2{0, 0}));
    for (Button* l_button : {hud.m_settingsButton, hud.m_undoButton, hud.m_achievementsButton, hud.m_shareButton,
                             hud.m_trovaneButton}) {
        ASSERT_NE(l_button, nullptr);
        EXPECT_FALSE(l_button->keyboardFocus) << l_button->object().name() << ": the arrows steer the hunter";
        EXPECT_TRUE(shown(l_button->object())) << l_button->object().name();
    }

    std::vector<std::string> l_ran;
    // The returned number identifies this one listener, so it can be removed later while the
    // second settings action stays.
    int l_settings = hud.addSettingsAction([&] { l_ran.push_back("settings"); });
    hud.addSettingsAction([&] { l_ran.push_back("settings 2"); });
    hud.addUndoAction([&] { l_ran.push_back("undo"); });
    hud.addAchievementsAction([&] { l_ran.push_back("achievements"); });
    hud.addShareAction([&] { l_ran.push_back("share"); });
    for (Button* l_button : {hud.m_settingsButton, hud.m_undoButton, hud.m_achievementsButton, hud.m_shareButton})
        tap(l_button->object());
    // Both settings actions run from a single tap, in the order they were added.
    EXPECT_EQ(l_ran, (std::vector<std::string>{"settings", "settings 2", "undo", "achievements", "share"}));
    EXPECT_TRUE(engine.input().pointer.overUi) << "a tap on the HUD is no swipe for the level";

    l_ran.clear();
    hud.removeSettingsAction(l_settings);
    tap(hud.m_settingsButton->object());
    EXPECT_EQ(l_ran, std::vector<std::string>{"settings 2"});
    tap(hud.m_trovaneButton->object());
    EXPECT_EQ(shell.views->m_open.count(ViewDefinition::ABOUT), 1u) << "the maker's mark opens the about panel";
    EXPECT_TRUE(log.warnings().empty());
}

TEST_F(GameHudTest, ATapOnTheLevelAroundTheButtonsIsLeftToTheLevel) {
    seconds(0.5);
    // The centre of the 1280 by 720 canvas lies away from the buttons, so a press there must not
    // be claimed by the interface.
    frame(1.0 / 30, {640, 360}, true);
    EXPECT_FALSE(engine.input().pointer.overUi);
}

TEST_F(GameHudTest, ClosingTakesTheListenersOffAndRemovesTheHudAfterTheFade) {
    int l_undos = 0;
    hud.addUndoAction([&] { ++l_undos; });
    seconds(0.5);
    SceneObject& l_undo = hud.m_undoButton->object();
    // The button's place is read before closing, so that the later tap goes to where the player
    // last saw it.
    Vec2 l_at = placed(l_undo).center();
    shell.views->close(ViewDefinition::GAME_HUD);
    // Listeners go at once, although the object stays for the fade. Without that, a late tap could
    // still trigger an undo.
    EXPECT_EQ(hud.m_undoButton->listenerCount(), 0u);
    frame(1.0 / 30, l_at, true);
    frame(1.0 / 30, l_at, false, true);
    EXPECT_EQ(l_undos, 0);
    // Together with the two tap frames of 1/30 second, about 1.17 seconds have passed since
    // closing. The next 0.1 brings it to about 1.27, so the removal falls between the two.
    seconds(1.1);
    EXPECT_TRUE(engine.isAlive(&l_undo));
    seconds(0.1);
    EXPECT_FALSE(engine.isAlive(&l_undo));
}

TEST_F(GameHudTest, OpeningAShownRowStartsNothingAndClosingMidSlideGoesAwayFromWhereItIs) {
    seconds(0.5);
    hud.openButtonLayout();
    EXPECT_FALSE(hud.m_buttonLayoutOpen.isActive());

    hud.closeButtonLayout();
    seconds(0.5);
    EXPECT_EQ(row(), (Vec2{0, 100}));
    hud.openButtonLayout();
    // A tenth of a second leaves the row partway, which the two assertions on y make sure of
    // before the reversal is tested.
    seconds(0.1);
    Vec2 l_midway = row();
    ASSERT_GT(l_midway.y, 0.0f);
    ASSERT_LT(l_midway.y, 100.0f);
    hud.closeButtonLayout();
    EXPECT_FALSE(hud.m_buttonLayoutOpen.isActive()) << "the slide-in is killed where it is";
    // No frame has run since l_midway was read, so a difference here would mean that closing made
    // the row jump.
    EXPECT_EQ(row(), l_midway);
    seconds(0.5);
    EXPECT_EQ(row(), (Vec2{0, 100}));
}

TEST_F(GameHudTest, ReopeningDuringTheSlideAwayTurnsTheRowStraightBack) {
    seconds(0.5);
    hud.closeButtonLayout();
    seconds(0.4);
    const float l_reopenedAt = row().y;
    ASSERT_GT(l_reopenedAt, 10.0f);
    hud.openButtonLayout();
    // 25 frames of 0.02 cover the half second of the slide. Checking each one catches a leftover
    // slide-away that pulls the row up for a moment, which the final position alone would not
    // show.
    for (int i = 0; i < 25; ++i) {
        frame(0.02);
        EXPECT_LE(row().y, l_reopenedAt) << "frame " << i << ": nothing pulls it away any more";
    }
    EXPECT_EQ(row(), (Vec2{0, 0}));
}

TEST_F(GameHudTest, TheCollectedCrossFliesFromTheLevelIntoTheIndicator) {
    engine.camera().position = {4, 3, -10};
    const Vec2 l_cell{6, 2};
    SceneObject& l_flyer = hud.m_gameCross->object();
    SceneObject& l_on = *hud.m_cross->graphic();
    EXPECT_FALSE(l_on.activeSelf());
    hud.animateCrossToHud(l_cell);
    // The cell is a point in the level and the flyer lives on the canvas, so the expected start is
    // converted through the camera placed above.
    Vec2 l_start = canvas->worldToCanvas({l_cell.x, l_cell.y, 0});
    Rect l_flying = placed(l_flyer);
    EXPECT_NEAR(l_flying.center().x, l_start.x, 0.01f);
    EXPECT_NEAR(l_flying.center().y, l_start.y, 0.01f);

    // The flight ends between 1.06 and 1.10 seconds. Just before that the flyer is almost at its
    // goal and the indicator is still off; two frames later they have swapped.
    seconds(1.06);
    ASSERT_TRUE(shown(l_flyer));
    Vec2 l_near = placed(l_flyer).center(), l_indicator = placed(hud.m_cross->object()).center();
    EXPECT_LT(std::hypot(l_near.x - l_indicator.x, l_near.y - l_indicator.y), 2.0f) << "it lands on the indicator";
    EXPECT_FALSE(hud.m_cross->isOn());
    seconds(0.04);
    EXPECT_FALSE(l_flyer.activeSelf());
    EXPECT_FALSE(hud.m_crossTween.isActive());
    EXPECT_TRUE(hud.m_cross->isOn());
    EXPECT_TRUE(shown(l_on));
    EXPECT_TRUE(hud.m_clickCross->object().activeSelf());
    EXPECT_EQ(hud.m_clickCross->current(), "Click");
    EXPECT_TRUE(hud.m_clickCross->isPlaying());
}

TEST_F(GameHudTest, AnUndoDuringTheFlightStopsItAndClearsTheIndicator) {
    hud.animateCrossToHud({2, 2});
    seconds(0.5);
    hud.removeCrossFromContainer();
    EXPECT_FALSE(hud.m_gameCross->object().activeSelf());
    EXPECT_FALSE(hud.m_clickCross->object().activeSelf());
    EXPECT_FALSE(hud.m_cross->isOn());
    // With the half second already flown, this passes the moment of landing at about 1.1 seconds,
    // so a flight that was only hidden would switch the indicator on.
    seconds(1.0);
    EXPECT_FALSE(hud.m_cross->isOn()) << "the killed flight never lands";
    EXPECT_FALSE(hud.m_clickCross->object().activeSelf());

    // The second round lets the cross land first, so the removal has to clear a lit indicator and
    // the click effect instead of a running flight.
    hud.animateCrossToHud({2, 2});
    seconds(1.1);
    ASSERT_TRUE(hud.m_cross->isOn());
    hud.removeCrossFromContainer();
    EXPECT_FALSE(hud.m_cross->isOn());
    EXPECT_FALSE(hud.m_cross->graphic()->activeSelf());
    EXPECT_FALSE(hud.m_clickCross->object().activeSelf());
}

} // namespace
} // namespace cv::test

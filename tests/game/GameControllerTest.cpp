/*
 * Drives a GameController through a simulated level and checks what surrounds the turns: the step
 * clock, tap latching, shakes, camera limits, undo and revive, counters, callbacks and
 * backgrounds. Tests load a small picture of letters, act on the controller directly or through
 * key letters, and read the results from the simulation, the player record or a recorder. load()
 * leaves the level as it begins, while start() is used where the hunter must be ready to act. In a
 * two-row picture the upper row is y = 2, so the hunter begins at (0, 2).
 */
#include "game/Recorders.h"
#include "map/TurnFixture.h"

#include "core/CameraFollower.h"
#include "game/SwipeDirection.h"

#include <algorithm>

namespace cv::test {
namespace {

using State = GameStateDefinition;

// The clock runs ahead of the time it is given: 0.1 s needs three steps of 0.04 s, which cover
// 0.12 s and leave 0.02 on the timer. The next 0.02 s only uses that up, so no step runs. The 4 s
// after it add exactly 100 steps, all in one call.
TEST(FixedStepClockTest, RunsOneStepPerStepLengthCoveredWithoutACap) {
    int l_steps = 0;
    FixedStepClock l_clock(0.04f, [&](float p_delta) {
        EXPECT_EQ(p_delta, 0.04f);
        ++l_steps;
    });
    l_clock.advance(0.1f);
    EXPECT_EQ(l_steps, 3);
    EXPECT_NEAR(l_clock.timer(), 0.02f, 1e-6f);
    l_clock.advance(0.02f);
    EXPECT_EQ(l_steps, 3);
    l_clock.advance(4.0f);
    EXPECT_EQ(l_steps, 103);
}

class GameControllerTest : public TurnTest {
protected:
    // Searches the whole list of sounds played so far, so it tells that a sound was played but not
    // when or how often.
    bool heard(const std::string& p_key) {
        return std::find(sim.sounds().begin(), sim.sounds().end(), p_key) != sim.sounds().end();
    }
    // One display frame of p_seconds with the given input.
    void frame(double p_seconds, bool p_tap = false) {
        // The tap is set for this one display frame and cleared after it, so a later reaction can
        // only come from what the controller has remembered.
        sim.engine().input().tapPressed = p_tap;
        sim.engine().frame(p_seconds);
        sim.engine().input().tapPressed = false;
    }
    // Tests attach it themselves after start(), so calls holds only what they cause.
    RecordingServices services;
};

// Steps are 0.04 s long. The second frame only uses 0.01 s of the 0.02 s lead, so its tap has to
// be kept in m_holdingFireAction. The third frame exceeds the remaining 0.01 s, which brings the
// step that takes the tap and clears the flag.
TEST_F(GameControllerTest, ATapInAFrameWithoutAStepWaitsForTheNextStep) {
    start({"P..",
           "###"});
    frame(0.02);  // a step; the clock is now 0.02 ahead
    frame(0.01, true);
    EXPECT_FALSE(hunter().reloading) << "no step ran in the tap's frame";
    EXPECT_TRUE(controller().m_holdingFireAction);
    frame(0.02);
    EXPECT_TRUE(hunter().reloading) << "the latched tap throws at the next step";
    EXPECT_FALSE(controller().m_holdingFireAction);
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(sim.undoPoints(), 1) << "the tap was used once";
}

// Each update flips the sign, and the size drops by one only on the way from negative to positive.
// So 5 becomes -5, then 4, then -4, and reaches 0 at the tenth update, where it stays.
TEST_F(GameControllerTest, ShakesSwingBackAndDieDown) {
    start({"P..",
           "###"});
    GameController& l_game = controller();
    l_game.shake({0, 5}, {3, 2});
    std::vector<float> l_swing;
    for (int i = 0; i < 11; ++i) {
        l_game.updateShakes();
        l_swing.push_back(l_game.shakeOffset.y);
    }
    EXPECT_EQ(l_swing, (std::vector<float>{-5, 4, -4, 3, -3, 2, -2, 1, -1, 0, 0}));
    l_game.shakeOffset = {2.7f, 0};
    l_game.updateShakes();
    EXPECT_EQ(l_game.shakeOffset, (Vec2{-2, 0})) << "fractions are cut off first";
}

// The second argument is where the shake happens. The hunter stands at (0, 2), so a shake 20 cells
// away is dropped and one 3 cells away is taken. The offset reaches the camera divided by 32: 8
// moves it by 0.25.
TEST_F(GameControllerTest, OnlyShakesNearTheHunterAreFelt) {
    start({"P..",
           "###"});
    controller().shake({0, 8}, {20, 2});
    EXPECT_TRUE(controller().shakeOffset.isZero());
    controller().shake({0, 8}, {3, 2});
    EXPECT_EQ(controller().shakeOffset, (Vec2{0, 8}));
    EXPECT_EQ(controller().shakeDirection, (Vec2{1, 1}));
    CameraFollower& l_camera = controller().cameraFollower();
    Vec2 l_before = l_camera.position();
    controller().updateCamera();
    EXPECT_EQ(l_camera.position(), (l_before + Vec2{0, 0.25f}));
}

// Cells are centred on whole coordinates, so 24 columns span x from -0.5 to 23.5 and two rows span
// y from 0.5 to 2.5. The view's half size is taken off at each side to keep its edges inside. The
// left and lower limits lie a further 1/32 inwards: -0.5 + 0.03125 = -0.46875.
TEST_F(GameControllerTest, TheCameraIsBoundToTheLevel) {
    load({"P.......................",
          "########################"});
    CameraFollower& l_camera = controller().cameraFollower();
    sim.engine().camera().orthographicSize = 0.5f;
    // The follower has to measure the screen again after the camera's size was changed, or its
    // limits would belong to the old view.
    l_camera.calculateScreenSize();
    l_camera.clearTargets();
    float l_halfWidth = sim.engine().camera().halfWidth();
    l_camera.moveCameraInstantlyToPosition({-100, -100});
    EXPECT_NEAR(l_camera.desiredPosition().x, -0.46875f + l_halfWidth, 1e-5f);
    EXPECT_NEAR(l_camera.desiredPosition().y, 0.53125f + 0.5f, 1e-5f);
    l_camera.moveCameraInstantlyToPosition({100, 100});
    EXPECT_NEAR(l_camera.desiredPosition().x, 24 - 0.5f - l_halfWidth, 1e-5f);
    EXPECT_NEAR(l_camera.desiredPosition().y, 2 + 0.5f - 0.5f, 1e-5f);
}

TEST_F(GameControllerTest, TheCameraFollowsTheHunterFromTheStart) {
    load({"P..",
          "###"});
    const auto& l_targets = controller().cameraFollower().targets();
    ASSERT_EQ(l_targets.size(), 1u);
    EXPECT_EQ(l_targets[0].object, &hunter().object());
    EXPECT_EQ(l_targets[0].offset, (Vec2{0.5f, 0.5f}));
}

// The time scale of 0 stops game time, so only real time can end the block. It lasts through two
// frames of 0.04 s and ends with the third, at 0.12 s. The block applies even when the undo list
// is empty, but then neither a sound nor a service report follows.
TEST_F(GameControllerTest, AnUndoBlocksInputFor012SecondsOfRealTime) {
    start({"P..",
           "###"});
    sim.host().setGameServices(services);
    sim.engine().clock().setTimeScale(0.0);
    controller().undo(false);
    EXPECT_TRUE(controller().undoing());
    EXPECT_FALSE(heard("Gameplay/Undo")) << "nothing to undo";
    EXPECT_TRUE(services.calls.empty());
    sim.frames(2);
    EXPECT_TRUE(controller().undoing());
    sim.frame();
    EXPECT_FALSE(controller().undoing());
}

// The fatal step takes no snapshot, so the newest one is from the step before it, made at (0, 2).
// The revive goes back there and not to (1, 2), where the hunter died. It reports only "revive",
// although it also takes the game back.
TEST_F(GameControllerTest, UndoAndReviveReportThemselves) {
    start({"P.W",
           "###"});
    sim.host().setGameServices(services);
    sim.press('R');
    ASSERT_TRUE(sim.runUntilSettled());
    controller().undo(false);
    EXPECT_TRUE(heard("Gameplay/Undo"));
    EXPECT_EQ(hunter().position, (Vec2{0, 2}));
    ASSERT_TRUE(sim.runUntilSettled());
    sim.press('R');
    ASSERT_TRUE(sim.runUntilSettled());
    sim.press('R');  // into the vampire
    ASSERT_TRUE(sim.runUntilSettled());
    ASSERT_TRUE(sim.failed());
    ASSERT_TRUE(sim.press('V'));
    EXPECT_TRUE(hunter().active);
    EXPECT_FALSE(sim.paused());
    EXPECT_EQ(sim.state(), State::IDLE);
    EXPECT_EQ(hunter().position, (Vec2{0, 2})) << "back to before the last move that took a snapshot";
    EXPECT_TRUE(heard("Gameplay/Revive"));
    EXPECT_EQ(services.calls, (std::vector<std::string>{"undo", "revive"}));
    EXPECT_TRUE(sim.runUntilSettled());
}

// The 100th vampire kill brings the first report, the 99 before it none. Removing a kill lowers
// the stored count without reporting again. The 200 mummy kills and the 50 head steps each bring a
// single report on the way, not one per count.
TEST_F(GameControllerTest, KillAndStepCountersReportAtTheirThresholds) {
    start({"P..",
           "###"});
    sim.host().setGameServices(services);
    GameController& l_game = controller();
    for (int i = 0; i < 99; ++i) l_game.addVampireKill();
    EXPECT_TRUE(services.calls.empty());
    l_game.addVampireKill();
    EXPECT_EQ(services.calls, std::vector<std::string>{"vampires"});
    l_game.removeVampireKill();
    EXPECT_EQ(sim.record().vampireKillCount, 99);
    for (int i = 0; i < 200; ++i) l_game.addMummyKill();
    l_game.removeMummyKill();
    EXPECT_EQ(sim.record().zombieKillCount, 199) << "mummy kills are kept in the zombie field";
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "mummies"), 1);
    for (int i = 0; i < 50; ++i) l_game.addWalkOnHeadCount();
    EXPECT_EQ(sim.record().headWalkStepCount, 50);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "headSteps"), 1);
}

// The flag is written to the record of the level being played, here index 0, as soon as the cross
// starts for the HUD. Taking it back out of the container clears the flag again.
TEST_F(GameControllerTest, TheCrossFlagFollowsTheHudUnlessItWasTakenBefore) {
    start({"P..",
           "###"});
    RecordingHud l_hud;
    controller().setHud(&l_hud);
    controller().animateCrossToHud({1, 2});
    EXPECT_TRUE(sim.record().levelData[0].crossCollected);
    controller().removeCrossFromContainer();
    EXPECT_FALSE(sim.record().levelData[0].crossCollected);
    EXPECT_EQ(l_hud.calls, (std::vector<std::string>{"cross", "uncross"}));
}

// The number returned on adding is the handle for removal. The first failure runs both callbacks
// in the order they were added. After the removal the second failure runs only the remaining one,
// which gives 1, 2, 2.
TEST_F(GameControllerTest, CallbacksRunInOrderAndCanBeRemoved) {
    load({"P..",
          "###"});
    std::vector<int> l_ran;
    int l_first = controller().addLevelFailureAction([&] { l_ran.push_back(1); });
    controller().addLevelFailureAction([&] { l_ran.push_back(2); });
    controller().onLevelFailure();
    controller().removeLevelFailureAction(l_first);
    controller().onLevelFailure();
    EXPECT_EQ(l_ran, (std::vector<int>{1, 2, 2}));
}

// The indices sit at the edges of the ranges: 0 to 7 is victorian, 8 to 11 lab, 12 to 15 pyramid,
// and from 16 on egypt. Each case loads its own level and builds a full group of sets, so that the
// hidden ones are checked along with the shown one.
TEST_F(GameControllerTest, TheBackgroundSetFollowsTheLevelIndex) {
    struct Case {
        int index;
        const char* shown;
    };
    for (Case l_case : {Case{0, "victorian"}, Case{7, "victorian"}, Case{8, "lab"}, Case{11, "lab"},
                        Case{12, "pyramid"}, Case{15, "pyramid"}, Case{16, "egypt"}, Case{30, "egypt"}}) {
        load({"P...", "....", "####"}, "", l_case.index);
        SceneObject& l_root = sim.engine().createRoot("Backgrounds");
        GameController::Backgrounds l_sets;
        l_sets.victorian = &l_root.createChild("victorian");
        l_sets.victorianCameraAttachment = &l_root.createChild("victorianCamera");
        l_sets.victorianParallax = &l_sets.victorian->createChild("parallax").addComponent<SpriteRenderer>();
        l_sets.lab = &l_root.createChild("lab");
        l_sets.labTiledRenderer = &l_sets.lab->createChild("tiles").addComponent<SpriteRenderer>();
        l_sets.egypt = &l_root.createChild("egypt");
        l_sets.egyptTiledRenderer = &l_sets.egypt->createChild("tiles").addComponent<SpriteRenderer>();
        l_sets.pyramid = &l_root.createChild("pyramid");
        l_sets.pyramidCameraAttachment = &l_root.createChild("pyramidCamera");
        l_sets.pyramidParallax = &l_sets.pyramid->createChild("parallax").addComponent<SpriteRenderer>();
        controller().setBackgrounds(l_sets);
        controller().setupBackground();
        std::string l_shown = l_case.shown;
        EXPECT_EQ(l_sets.victorian->activeSelf(), l_shown == "victorian") << l_case.index;
        EXPECT_EQ(l_sets.victorianCameraAttachment->activeSelf(), l_shown == "victorian") << l_case.index;
        EXPECT_EQ(l_sets.lab->activeSelf(), l_shown == "lab") << l_case.index;
        EXPECT_EQ(l_sets.pyramid->activeSelf(), l_shown == "pyramid") << l_case.index;
        EXPECT_EQ(l_sets.pyramidCameraAttachment->activeSelf(), l_shown == "pyramid") << l_case.index;
        EXPECT_EQ(l_sets.egypt->activeSelf(), l_shown == "egypt") << l_case.index;
        if (l_shown == "victorian") {
            // The level is 4 cells wide, so the parallax reaches 2 cells further in total.
            EXPECT_EQ(l_sets.victorianParallax->size.x, 6.0f);
        }
        if (l_shown == "pyramid") {
            EXPECT_EQ(l_sets.pyramidParallax->size.x, 6.0f);
        }
        if (l_shown == "lab" || l_shown == "egypt") {
            SpriteRenderer& l_tiles = l_shown == "lab" ? *l_sets.labTiledRenderer : *l_sets.egyptTiledRenderer;
            // The tiles cover the level exactly: 4 by 3 cells, centred between columns 0 and 3 at
            // x = 1.5 and between rows 1 and 3 at y = 2.
            EXPECT_EQ(l_tiles.object().worldPosition().xy(), (Vec2{1.5f, 2.0f})) << l_case.index;
            EXPECT_EQ(l_tiles.size, (Vec2{4, 3})) << l_case.index;
        }
    }
}

} // namespace
} // namespace cv::test

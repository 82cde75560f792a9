/*
 * Plays small picture levels to pin down how the hunter dies, revives, sinks in quicksand, counts
 * steps on vampires' heads and reacts to a stake shake. Each test gets its own simulation from the
 * HunterTest fixture. press() plans a move at once and frames() then advances single logic steps,
 * which lets a test look inside a turn; turn() runs on until the hunter may act again or the level
 * has ended. start() must come first, because it loads the level, plays the intro and drops its
 * sounds.
 */
#include "HunterFixture.h"

#include "core/Input.h"
#include "entities/Character.h"
#include "game/InputController.h"
#include "game/SwipeDirection.h"

namespace cv::test {
namespace {

using HunterLifeTest = HunterTest;

TEST_F(HunterLifeTest, diesOnSpikesAtTheEndOfHisMoveBeforeTheMonstersMove) {
    // In the coordinates used below, columns count from 0 at the left and rows from 1 at the
    // bottom, so the W stands at (8, 2).
    start({"..........", ".P^.....W.", "##########"});
    Entity* l_walker = at(ENTITIES, 8, 2);
    ASSERT_NE(l_walker, nullptr);
    sim.press('R');
    // Three steps are the hunter's slide; the monsters' half of the turn would start after them.
    sim.frames(3);
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(sim.state(), GameStateDefinition::DEATH);
    EXPECT_EQ(l_walker->position, Vec2(8, 2)) << "no monster planned after the hunter died";
    EXPECT_EQ(map().getEntity(ENTITIES, {2, 2}), &hunter()) << "a dead hunter stays in the map";
    // The first sound belongs to the step itself and is left out.
    EXPECT_EQ(std::vector<std::string>(sim.sounds().begin() + 1, sim.sounds().end()),
              (std::vector<std::string>{"Stake/Hit", "Hunter/Death"}));
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_TRUE(sim.failed());
    EXPECT_TRUE(sim.paused());
    EXPECT_EQ(animation(), "DEATH");
    // A living hunter is drawn at 200, so death lifts him in front.
    EXPECT_EQ(hunter().renderer()->sortingOrder, 3000);
}

TEST_F(HunterLifeTest, walkingIntoAVampireKillsAtOnceWithoutAnUndoPointAndReviveGoesBackOneMove) {
    // The vampire faces the wall, turns round in the first turn, and would walk into the hunter
    // in the second.
    start({"......", "P.W#..", "######"});
    turn('R');
    ASSERT_EQ(sim.undoPoints(), 1);
    Entity* l_walker = at(ENTITIES, 2, 2);
    ASSERT_NE(l_walker, nullptr);
    sim.clearSounds();
    // No frame runs after this press: the death comes while the move is planned, before any slide,
    // so he keeps his cell and no snapshot is taken.
    sim.press('R');
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(sim.undoPoints(), 1);
    EXPECT_EQ(hunterAt(), Vec2(1, 2));
    EXPECT_EQ(l_walker->killedPlayer, Vec2::left()) << "the vampire lunges at him";
    EXPECT_EQ(controller().shakeOffset, Vec2(0, 8));
    EXPECT_EQ(sim.sounds(), (std::vector<std::string>{"Stake/Hit", "Hunter/Death"}));
    ASSERT_TRUE(sim.runUntilSettled());
    ASSERT_TRUE(sim.failed());

    // V revives by taking back the newest undo point, here the one from the first step. The
    // vampire's turn is undone as well, in the same object, so l_walker stays usable.
    turn('V');
    EXPECT_TRUE(hunter().active);
    EXPECT_TRUE(hunter().renderer()->enabled());
    EXPECT_EQ(hunterAt(), Vec2(0, 2)) << "back before the last accepted move";
    EXPECT_EQ(l_walker->position, Vec2(2, 2));
    EXPECT_EQ(l_walker->looking, Vec2::right());
    EXPECT_EQ(sim.undoPoints(), 0);
    EXPECT_FALSE(sim.paused());
    EXPECT_EQ(sim.state(), GameStateDefinition::IDLE);
    EXPECT_EQ(count("Gameplay/Revive"), 1);
    turn('R');
    EXPECT_EQ(hunterAt(), Vec2(1, 2)) << "he plays on";
}

TEST_F(HunterLifeTest, theDeathShakeReachesOnlyWithinSixteenTilesOfItsSource) {
    // The shake's source is the world origin.
    for (int l_x : {3, 20}) {
        SCOPED_TRACE(l_x);
        std::vector<std::string> l_rows = {std::string(24, '.'), std::string(24, '.'), std::string(24, '#')};
        l_rows[1][static_cast<size_t>(l_x)] = 'P';
        l_rows[1][static_cast<size_t>(l_x + 1)] = '^';
        start(l_rows);
        sim.press('R');
        // Two of the three slide steps pass before the offset is cleared, so what the last step
        // leaves there can only come from the death. He dies at x = 4, within reach of the origin,
        // or at x = 21, beyond it.
        sim.frames(2);
        controller().shakeOffset = Vec2::zero();
        sim.frame();
        ASSERT_FALSE(hunter().active);
        EXPECT_EQ(controller().shakeOffset, l_x == 3 ? Vec2(0, 8) : Vec2::zero());
    }
}

// Quicksand: a level deeper at the end of every turn he ends on it; the third kills.
TEST_F(HunterLifeTest, sinksOneLevelPerTurnOnQuicksandAndTheThirdKills) {
    start({"........", ".P......", "##QQQ###", "########"});
    turn('R');
    EXPECT_EQ(hunter().sinkLevel(), 1);
    // Only the sprite's child object is lowered, a quarter of a tile at level 1; his map cell
    // stays the same.
    EXPECT_NEAR(hunter().renderer()->object().localPosition().y, -0.25f, 1e-6);
    turn('R');
    EXPECT_EQ(hunter().sinkLevel(), 2) << "onto more quicksand he keeps sinking";
    turn('R');
    EXPECT_FALSE(hunter().active);
    EXPECT_FALSE(hunter().renderer()->enabled());
    EXPECT_TRUE(sim.failed());

    turn('V');
    EXPECT_TRUE(hunter().active);
    EXPECT_TRUE(hunter().renderer()->enabled());
    EXPECT_EQ(hunterAt(), Vec2(3, 3));
    // Had he come back at 2, the next turn ended on sand would be the third level and kill him
    // again.
    EXPECT_EQ(hunter().sinkLevel(), 1) << "the snapshot's 2 comes back clamped to 1";
}

TEST_F(HunterLifeTest, sinkingThroughAThrowAndItsReloadKillsAtTheEndOfTheReload) {
    start({"........", ".P......", "##Q#####", "########"});
    turn('R');
    ASSERT_EQ(hunter().sinkLevel(), 1);
    // One letter costs two turns here, the throw and its reload, and the sand counts both.
    turn('T');
    EXPECT_FALSE(hunter().active) << "2 after the throw, 3 after the reload";
    EXPECT_EQ(count("Hunter/Reload"), 1);
}

TEST_F(HunterLifeTest, pressingUpWhileSunkRaisesTwoLevelsAndKeepsHisTile) {
    start({"........", ".P......", "##QQ####", "########"});
    turn('R');
    turn('R');
    ASSERT_EQ(hunter().sinkLevel(), 2);
    sim.clearSounds();
    // A normal jump takes 13 steps because he falls back in a turn of his own. Here he never
    // leaves his cell, so no fall follows.
    EXPECT_EQ(turn('U'), 7) << "one turn passes";
    EXPECT_EQ(hunterAt(), Vec2(3, 3));
    // Two steps and this press: pulling himself up is an accepted move with its own undo point.
    EXPECT_EQ(sim.undoPoints(), 3);
    EXPECT_EQ(hunter().sinkLevel(), 1) << "raised to 0, then the turn ended on the sand";
    EXPECT_EQ(count("Hunter/Jump"), 1);
    turn('R');
    EXPECT_EQ(hunterAt(), Vec2(4, 3));
    EXPECT_EQ(hunter().sinkLevel(), 0) << "a step off the sand";
    EXPECT_NEAR(hunter().renderer()->object().localPosition().y, 0.0f, 1e-6);
}

TEST_F(HunterLifeTest, countsAHeadStepForEveryTurnEndedOnAVampire) {
    // The vampire is penned in and only turns round.
    start({".......", ".P.....", ".##W#..", "#######"});
    turn('R');
    EXPECT_EQ(sim.record().headWalkStepCount, 0) << "on a wall";
    turn('R');
    EXPECT_EQ(hunterAt(), Vec2(3, 3));
    EXPECT_EQ(sim.record().headWalkStepCount, 1);
    EXPECT_FALSE(logged("adding to head count")) << "the log is for warnings, not for every step";
    // He stays on the vampire for both turns, so the count goes from 1 to 3.
    turn('T');
    EXPECT_EQ(sim.record().headWalkStepCount, 3) << "the throw and the reload each end on his head";
}

TEST_F(HunterLifeTest, standingOnAWerewolfIsNoHeadStep) {
    // In a picture V places a werewolf; as a letter given to turn() it revives. The layout matches
    // the vampire test, so only the kind of monster differs.
    start({".......", ".P.....", ".##V#..", "#######"});
    turn('R');
    turn('R');
    ASSERT_EQ(hunterAt(), Vec2(3, 3));
    EXPECT_EQ(sim.record().headWalkStepCount, 0);
}

TEST_F(HunterLifeTest, theIntroKeyFramePlaysTheReloadOnceAndTheFinishKeyFrameTheExit) {
    // load() is used instead of start(), which would run past the intro and drop the reload sound
    // counted here.
    load({"......", ".P.E..", "######"});
    sim.frame();
    EXPECT_EQ(animation(), "INTRO");
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(count("Hunter/Reload"), 1);
    turn('R');
    turn('R');
    EXPECT_TRUE(sim.completed());
    EXPECT_EQ(animation(), "FINISH");
    EXPECT_EQ(count("Hunter/Exit"), 1);
    // Still 1: the finish animation must not trigger the intro's key frame again.
    EXPECT_EQ(count("Hunter/Reload"), 1);
}

TEST_F(HunterLifeTest, aStakeShakePunchesTheSpriteAndHoldsTheClimbPose) {
    start({"......", ".P....", "######"});
    Vec3 l_rest = hunter().renderer()->object().localPosition();
    hunter().stakeShake = Player::STAKE_SHAKE_DELAY;
    sim.frame();
    EXPECT_EQ(hunter().stakeShake, Player::STAKE_SHAKE_DELAY - 1);
    EXPECT_EQ(animation(), "CLIMB" + std::to_string(Character::playerWalkPhase));
    sim.frame();
    EXPECT_NE(hunter().renderer()->object().localPosition(), l_rest);
    // With the two frames above, this is two more than the shake lasts, so the counter must also
    // stop at 0 and not run below it.
    sim.frames(Player::STAKE_SHAKE_DELAY);
    EXPECT_EQ(hunter().stakeShake, 0);
    EXPECT_EQ(animation(), "IDLE" + std::to_string(Character::playerWalkPhase));
    sim.frames(10);
    EXPECT_EQ(hunter().renderer()->object().localPosition(), l_rest) << "the punch settles back";
    // Once the shake is over he takes input again.
    turn('R');
    EXPECT_EQ(hunterAt(), Vec2(2, 2));
}

TEST_F(HunterLifeTest, aRestartedShakeCompletesTheRunningPunchFirst) {
    start({"......", ".P....", "######"});
    Vec3 l_rest = hunter().renderer()->object().localPosition();
    hunter().stakeShake = Player::STAKE_SHAKE_DELAY;
    sim.frames(3);
    // A punch returns to wherever it began. If the second one started from a displaced sprite, it
    // would settle there and the hunter would stay shifted for good.
    hunter().stakeShake = Player::STAKE_SHAKE_DELAY;
    sim.frames(30);
    EXPECT_EQ(hunter().renderer()->object().localPosition(), l_rest) << "no punch stacked on another";
}

TEST_F(HunterLifeTest, readsNoInputWhileThePointerIsOverTheInterface) {
    start({"......", ".P....", "######"});
    InputState& l_input = sim.engine().input();
    ASSERT_NE(hunter().inputController(), nullptr);
    EXPECT_EQ(hunter().inputController(), sim.engine().findComponent<InputController>())
        << "the scene's input controller, not a second one";
    // The direction is held throughout, so the 0 below can only come from the pointer flag, and
    // clearing the flag brings the same input back.
    l_input.heldDirectionBits = SwipeDirection::RIGHT;
    l_input.pointer.overUi = true;
    EXPECT_EQ(hunter().getInput(), 0);
    l_input.pointer.overUi = false;
    EXPECT_EQ(hunter().getInput(), SwipeDirection::RIGHT);
}

TEST_F(HunterLifeTest, facesByHisScaleAndIsTheLevelsInstance) {
    start({"......", ".P....", "######"});
    EXPECT_EQ(Player::instance, &hunter());
    EXPECT_EQ(hunter().looking, Vec2::right());
    EXPECT_EQ(hunter().team, Entity::PLAYER);
    EXPECT_TRUE(hunter().falls);
    EXPECT_EQ(hunter().renderer()->sortingOrder, 200);
    EXPECT_EQ(hunter().effectTarget, hunter().object().find("effect"));
    turn('L');
    EXPECT_EQ(hunter().looking, Vec2::left());
    // Turning left mirrors the whole object through a negative x scale.
    EXPECT_EQ(hunter().object().localScale().x, -1.0f);
}

} // namespace
} // namespace cv::test

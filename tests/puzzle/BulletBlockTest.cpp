/*
 * Plays small text levels to check when a bullet block fires, how its fireball travels and what
 * stops it. Each move letter lets the enemies take a turn, in which the block counts down and
 * fireballs advance. A firing path sets the period by its length; the levels without one here fire
 * on the third turn. Moves alternate right and left so that the hunter uses up turns while staying
 * near his start.
 */
#include "PuzzleFixture.h"

#include "entities/BulletBlock.h"
#include "entities/Missile.h"

namespace cv::test {
namespace {

class BulletBlockTest : public PuzzleTest {
protected:
    // The block is looked up on each call, so the result is still right after start has loaded
    // another level. The level must contain a block.
    BulletBlock& block() { return *find<BulletBlock>(); }
};

// A path from the block's cell four tiles along: a firing period of four enemy turns.
const std::string FOUR_TILE_PATH = R"("paths": [{"x": 5, "y": 1, "pts": [{"x": 5, "y": 1}, {"x": 1, "y": 1}]}])";

TEST_F(BulletBlockTest, CountsDownThroughItsPathAndBreaksAFireballOnTheWallInFront) {
    start({"#######", "#P..#<#", "#######"}, {}, FOUR_TILE_PATH);
    EXPECT_EQ(block().m_shootDelay, 4);
    EXPECT_EQ(at(PHYSICS, 5, 1), block().m_wall);
    EXPECT_EQ(block().object().localScale().x, 1.0f);

    std::vector<std::string> l_shown;
    for (char l_move : std::string("RLRLR")) {
        play(std::string(1, l_move));
        l_shown.push_back(animation(&block()));
    }
    // The count runs 4, 3, 2, 1: one idle turn, then the two ready stages, then the shot on the
    // fourth turn. The fifth shows the block idle again as the next period begins.
    EXPECT_EQ(l_shown, (std::vector<std::string>{"IDLE_R_L", "READY_2_R_L", "READY_1_R_L", "SHOOT_R_L", "IDLE_R_L"}));
    ASSERT_EQ(count<Missile>(), 1);
    Missile& l_fireball = *find<Missile>();
    EXPECT_FALSE(l_fireball.active);
    EXPECT_EQ(animation(&l_fireball), "DEATH");
    EXPECT_EQ(heardCount("Skull/Shoot"), 1);
    EXPECT_EQ(heardCount("Fireball/Death"), 1);
}

TEST_F(BulletBlockTest, UndoTakesBackTheShotAndTheCount) {
    start({"#######", "#P..#<#", "#######"}, {}, FOUR_TILE_PATH);
    play("RLRL");
    EXPECT_TRUE(block().m_fired);
    play("Z");
    sim.frames(20);
    EXPECT_EQ(count<Missile>(), 0);
    // The shot came on the fourth turn, so undoing it returns to the state after the third, with
    // one turn left to count.
    EXPECT_EQ(block().m_count, 1);
    EXPECT_FALSE(block().m_fired);
    EXPECT_EQ(animation(&block()), "READY_1_R_L");
    EXPECT_EQ(at(PHYSICS, 5, 1), block().m_wall);
}

TEST_F(BulletBlockTest, AFireballFliesOneTilePerEnemyTurnAndBreaksOnACrate) {
    start({"#########", "#P..C..<#", "#########"});
    play("RLR");  // the third enemy turn fires: made at the block and moved at once
    Missile& l_fireball = *find<Missile>();
    EXPECT_EQ(toText(l_fireball.position), toText(cell(6, 1)));
    EXPECT_EQ(at(FIREBALLS, 6, 1), &l_fireball);
    EXPECT_FALSE(l_fireball.flipX());  // fireball art points left
    play("L");
    EXPECT_EQ(toText(l_fireball.position), toText(cell(5, 1)));
    play("R");
    EXPECT_FALSE(l_fireball.active);
    EXPECT_EQ(animation(&l_fireball), "DEATH");
    EXPECT_TRUE(at(ENTITIES, 4, 1)->active);
}

TEST_F(BulletBlockTest, AFireballKillsTheHunter) {
    start({"######", "#P..<#", "######"});
    // The fireball reaches x 3 on the third turn and x 2 on the fourth. The hunter, back at x 1,
    // then steps right into it.
    play("RLRLR");
    EXPECT_FALSE(hunter().active);
    EXPECT_TRUE(sim.failed());
}

TEST_F(BulletBlockTest, ABlockFacingRightIsMirrored) {
    start({"#####", "#P.>#", "#####"});
    EXPECT_EQ(toText(block().looking), toText(Vec2::right()));
    // The art faces left, so a block facing right is drawn with a negative x scale, while the
    // animation suffix stays "R_L" for both.
    EXPECT_EQ(block().object().localScale().x, -1.0f);
    EXPECT_EQ(block().m_animSuffix, "R_L");
}

TEST_F(BulletBlockTest, PathsOfNoLengthOrTooFewPointsFireEveryTurn) {
    start({"#####", "#P.<#", "#####"}, {},
          R"("paths": [{"x": 3, "y": 1, "pts": [{"x": 3, "y": 1}, {"x": 3, "y": 1}]}])");
    // The delay never drops to 0 here: a path with two equal points and one with a single point
    // both give 1.
    EXPECT_EQ(block().m_shootDelay, 1);
    EXPECT_TRUE(warned("a firing path of no length"));
    start({"#####", "#P.<#", "#####"}, {}, R"("paths": [{"x": 3, "y": 1, "pts": [{"x": 3, "y": 1}]}])");
    EXPECT_EQ(block().m_shootDelay, 1);
    EXPECT_EQ(block().m_count, 1);
}

} // namespace
} // namespace cv::test

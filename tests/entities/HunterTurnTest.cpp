#include "HunterFixture.h"

#include "entities/Character.h"

namespace cv::test {
namespace {

// True when p_expected appears in p_actual in this order, other entries allowed between.
bool inOrder(const std::vector<std::string>& p_actual, const std::vector<std::string>& p_expected) {
    auto l_it = p_actual.begin();
    for (const std::string& l_key : p_expected) {
        l_it = std::find(l_it, p_actual.end(), l_key);
        if (l_it == p_actual.end()) return false;
        ++l_it;
    }
    return true;
}

struct TurnCase {
    const char* name;
    std::vector<std::string> rows;
    char letter;
    long logicSteps;
    Vec2 hunterAfter;
    int undoPoints;
    std::vector<std::string> sounds;
};

void PrintTo(const TurnCase& p_case, std::ostream* p_out) { *p_out << p_case.name; }

class HunterTurnKinds : public HunterTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(HunterTurnKinds, takesItsLogicStepsAndEndsWhereTheRulesSay) {
    const TurnCase& l_case = GetParam();
    start(l_case.rows);
    EXPECT_EQ(turn(l_case.letter), l_case.logicSteps);
    EXPECT_EQ(hunterAt(), l_case.hunterAfter);
    EXPECT_EQ(sim.undoPoints(), l_case.undoPoints);
    EXPECT_TRUE(inOrder(sim.sounds(), l_case.sounds)) << ::testing::PrintToString(sim.sounds());
    if (l_case.sounds.empty()) {
        EXPECT_TRUE(sim.sounds().empty()) << ::testing::PrintToString(sim.sounds());
    }
    EXPECT_TRUE(hunter().active);
    EXPECT_EQ(sim.state(), GameStateDefinition::IDLE);
}

const std::vector<std::string> FLAT = {
    "......",
    "..P...",
    "######",
};

INSTANTIATE_TEST_SUITE_P(
    Turns, HunterTurnKinds,
    ::testing::Values(
        // One idle step reads the input, three steps slide the hunter, three the monsters.
        TurnCase{"stepRight", FLAT, 'R', 7, {3, 2}, 1, {"Hunter/Step"}},
        TurnCase{"stepLeft", FLAT, 'L', 7, {1, 2}, 1, {"Hunter/Step"}},
        TurnCase{"climb", {"..H...", "..p...", "######"}, 'U', 7, {2, 3}, 1, {"Hunter/Climb"}},
        TurnCase{"climbDown", {"..p...", "..H...", "######"}, 'D', 7, {2, 2}, 1, {"Hunter/Climb"}},
        // A jump with nothing to hold: up for the monsters' half, then back down as a turn of its own.
        TurnCase{"jump", FLAT, 'U', 13, {2, 2}, 1, {"Hunter/Jump", "Hunter/Land"}},
        // Walking off an edge: the step, then a fall of one cell as a turn of its own.
        TurnCase{"stepOffEdge", {"..P...", "..#...", "######"}, 'R', 13, {3, 2}, 1, {"Hunter/Step", "Hunter/Land"}},
        TurnCase{"fallTwoCells", {"..P...", "..#...", "..#...", "######"}, 'R', 19, {3, 2}, 1,
                 {"Hunter/Step", "Hunter/Land"}},
        TurnCase{"pushCrate", {"......", ".PC...", "######"}, 'R', 7, {2, 2}, 1, {"Crate/Move"}},
        // A throw costs a second, input-free turn to reload; only the throw takes an undo point.
        TurnCase{"throw", FLAT, 'T', 14, {2, 2}, 1, {"Hunter/Shoot", "Hunter/Reload"}},
        // Refused: the input is dropped after its one idle step, with a bump.
        TurnCase{"intoWall", {"......", "..P#..", "######"}, 'R', 1, {2, 2}, 0, {"Hunter/Bump"}},
        TurnCase{"intoObstacle", {"......", "..PX..", "######"}, 'R', 1, {2, 2}, 0, {"Hunter/Bump"}},
        TurnCase{"crateAgainstWall", {"......", ".PC#..", "######"}, 'R', 1, {1, 2}, 0, {"Hunter/Bump"}},
        TurnCase{"downIntoFloor", FLAT, 'D', 1, {2, 2}, 0, {"Hunter/Bump"}},
        TurnCase{"upUnderWall", {"..#...", "..P...", "######"}, 'U', 1, {2, 2}, 0, {"Hunter/Bump"}}),
    [](const ::testing::TestParamInfo<TurnCase>& p_info) { return std::string(p_info.param.name); });

using HunterMoveTest = HunterTest;

TEST_F(HunterMoveTest, walksOneCellPerTurnSlidingAThirdOfATilePerStep) {
    start({"........", ".P......", "########"});
    for (float l_x = 2; l_x <= 4; ++l_x) {
        float l_from = hunter().object().worldPosition().x;
        int l_phase = Character::playerWalkPhase;
        sim.press('R');
        EXPECT_EQ(hunterAt(), Vec2(l_x, 2)) << "the cell changes as soon as the move is planned";
        sim.frame();
        EXPECT_NEAR(hunter().object().worldPosition().x, l_from + 1.0f / 3.0f, 1e-5);
        EXPECT_EQ(animation(), "WALK" + std::to_string(l_phase));
        ASSERT_TRUE(sim.runUntilSettled());
        EXPECT_NEAR(hunter().object().worldPosition().x, l_x, 1e-5);
        EXPECT_EQ(hunter().object().worldPosition().y, 2);
        EXPECT_EQ(Character::playerWalkPhase, 1 - l_phase);
        EXPECT_EQ(animation(), "IDLE" + std::to_string(Character::playerWalkPhase));
    }
    EXPECT_EQ(sim.undoPoints(), 3);
}

TEST_F(HunterMoveTest, climbsALadderAndStepsOffItsTop) {
    start({"........", "..H.....", "..H.....", "..p.....", "########"});
    std::string l_phase = std::to_string(Character::playerWalkPhase);
    sim.press('U');
    sim.frame();
    EXPECT_EQ(animation(), "CLIMB" + l_phase);
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(animation(), "CLIMB_IDLE" + std::to_string(Character::playerWalkPhase)) << "holding on mid-ladder";
    turn('U');
    EXPECT_EQ(hunterAt(), Vec2(2, 4));
    sim.clearSounds();
    // From the top tile the new cell holds no ladder: still the climb sound, but the jump pose.
    sim.press('U');
    sim.frame();
    EXPECT_EQ(animation(), "JUMP");
    ASSERT_TRUE(sim.runUntilSettled());
    EXPECT_EQ(sim.sounds(), std::vector<std::string>{"Hunter/Climb"});
    EXPECT_EQ(hunterAt(), Vec2(2, 5)) << "the ladder top carries him";
    EXPECT_EQ(animation(), "IDLE" + std::to_string(Character::playerWalkPhase));
}

TEST_F(HunterMoveTest, standsOnALedgeFromTheCellAboveAndCannotStepDownThroughIt) {
    start({"......", "......", ".P_...", "######"});
    turn('R');
    EXPECT_EQ(hunterAt(), Vec2(2, 2)) << "a ledge blocks no move into its cell";
    turn('U');
    EXPECT_EQ(hunterAt(), Vec2(2, 3)) << "standing on the ledge, not falling back";
    EXPECT_EQ(turn('D'), 1);
    EXPECT_EQ(hunterAt(), Vec2(2, 3));
    EXPECT_EQ(sim.undoPoints(), 2);
}

TEST_F(HunterMoveTest, aJumpDropsBackSoABlockNeedsALadderOrAPeg) {
    start({"......", "......", "..P#..", "######"});
    turn('U');
    EXPECT_EQ(hunterAt(), Vec2(2, 2));
    EXPECT_EQ(turn('R'), 1) << "the block is still in the way";
    EXPECT_EQ(sim.undoPoints(), 1);
}

} // namespace
} // namespace cv::test

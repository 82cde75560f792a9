#include "ChaserFixture.h"

namespace cv::test {
namespace {

class PursuitTest : public ChaserTest {
protected:
    // Fills from where the hunter stands and picks a direction, without taking a turn.
    Pursuer& plan() {
        Pursuer& l_chaser = *find<Pursuer>();
        l_chaser.fillPathMap(hunter().position, sim.map());
        l_chaser.getDirFromNodes();
        return l_chaser;
    }
    int nodeAt(const Pursuer& p_chaser, int p_column, int p_row) const {
        Vec2 l_cell = cell(p_column, p_row);
        return p_chaser.node(static_cast<int>(l_cell.x), static_cast<int>(l_cell.y));
    }
};

struct DirectionCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> under;
    Vec2 direction;
    Vec2 looking;
};

TEST_F(PursuitTest, PicksTheNeighbourNearestTheHunterWithRightLeftDownUpBreakingTies) {
    const Vec2 R = Vec2::right(), L = Vec2::left(), U = Vec2::up(), D = Vec2::down(), Z = Vec2::zero();
    const std::vector<DirectionCase> CASES = {
        {"hunter one right and one up, both tiles open: right wins the tie",
         {"#####", "#..P#", "#.x.#", "#####"}, {"", "", "...L"}, R, R},
        {"hunter round either side of a pillar at equal length: right wins the tie",
         {"#####", "#.x.#", "#.#.#", "#.P.#", "#####"}, {}, R, R},
        {"hunter straight up an open shaft: up, still looking left",
         {"#####", "##P##", "##.##", "##x##", "#####"}, {"", "..H"}, U, L},
        {"hunter straight down: its own ledge tile is not tested",
         {"#####", "##X##", "##.##", "##P##", "#####"}, {"", "..L"}, D, R},
        {"walled in on all four sides: it waits",
         {"#######", "#P..###", "#####x#", "#######"}, {}, Z, L},
    };
    for (const DirectionCase& l_case : CASES) {
        SCOPED_TRACE(l_case.what);
        start(l_case.rows, l_case.under);
        Pursuer& l_chaser = plan();
        EXPECT_EQ(toText(l_chaser.direction), toText(l_case.direction));
        EXPECT_EQ(toText(l_chaser.looking), toText(l_case.looking));
    }
}

TEST_F(PursuitTest, EveryOpenTileHoldsItsStepCountFromTheHunter) {
    // A U-shaped corridor: the way round is long although the chaser is two columns away.
    start({"#######", "#P.#.x#", "##.#.##", "##...##", "#######"});
    Pursuer& l_chaser = plan();
    EXPECT_EQ(nodeAt(l_chaser, 1, 1), 0);
    EXPECT_EQ(nodeAt(l_chaser, 2, 1), 1);
    EXPECT_EQ(nodeAt(l_chaser, 2, 3), 3);
    EXPECT_EQ(nodeAt(l_chaser, 4, 1), 7);
    EXPECT_EQ(nodeAt(l_chaser, 5, 1), Pursuer::PATH_WALL);  // its own tile: occupied
    EXPECT_EQ(nodeAt(l_chaser, 3, 1), Pursuer::PATH_WALL);  // wall
    EXPECT_EQ(toText(l_chaser.direction), toText(Vec2::left()));
}

TEST_F(PursuitTest, ClosedTrapDoorsAndLedgesAreNotEnteredFromBelow) {
    // The shaft up to the chaser runs through a ledge and a closed trap door.
    for (char l_floor : {'L', 't'}) {
        SCOPED_TRACE(std::string(1, l_floor));
        start({"#####", "##X##", "##.##", "##.##", "##P##", "#####"}, {"", "", std::string("..") + l_floor});
        Pursuer& l_chaser = plan();
        EXPECT_EQ(nodeAt(l_chaser, 2, 3), 1);
        EXPECT_EQ(nodeAt(l_chaser, 2, 2), Pursuer::PATH_WALL);
        EXPECT_EQ(toText(l_chaser.direction), toText(Vec2::zero()));
    }
}

TEST_F(PursuitTest, ALedgeTileReachedFromTheSideOrFromAboveIsEntered) {
    // The hunter stands on one ledge; another lies two tiles right.
    start({"#######", "#xP...#", "#.....#", "#######"}, {"", "", "..L.L"});
    Pursuer& l_chaser = plan();
    EXPECT_EQ(nodeAt(l_chaser, 2, 2), 1);
    EXPECT_EQ(nodeAt(l_chaser, 4, 2), 3);
}

TEST_F(PursuitTest, CreaturesCratesAndClosedDoorsBlockTheRoute) {
    start({"########", "#P.C.x.#", "########"});
    EXPECT_EQ(nodeAt(plan(), 4, 1), Pursuer::PATH_WALL);
    start({"########", "###D####", "#P...x.#", "########"});  // the door fills its cell and the one below
    EXPECT_EQ(nodeAt(plan(), 4, 2), Pursuer::PATH_WALL);
    start({"########", "#P.W.x.#", "########"});
    EXPECT_EQ(nodeAt(plan(), 2, 1), 1);
    EXPECT_EQ(nodeAt(plan(), 4, 1), Pursuer::PATH_WALL);
}

TEST_F(PursuitTest, AHunterOnTheTopRowGivesNoRouteAndTheChaserWaits) {
    start({"..P...", "######", "#x...#", "######"});
    Chaser& l_chaser = *find<Chaser>();
    const Vec2 l_start = l_chaser.position;
    play("R");
    EXPECT_EQ(toText(l_chaser.position), toText(l_start));
    EXPECT_TRUE(warned("outside its distance grid"));
    EXPECT_TRUE(hunter().active);
}

TEST_F(PursuitTest, TheChaserFollowsTheHunterRoundAWallAndKillsHimFromTheSideWithoutMoving) {
    start({"#######", "#x....#", "#.###.#", "#....P#", "#######"});
    Chaser& l_chaser = *find<Chaser>();
    play("L");  // hunter (4, 3); the shorter way is down the left
    EXPECT_EQ(toText(l_chaser.position), toText(cell(1, 2)));
    EXPECT_EQ(toText(l_chaser.looking), toText(Vec2::right()));  // the open tile to its right turned it
    play("L");
    EXPECT_EQ(toText(l_chaser.position), toText(cell(1, 3)));
    play("L");  // hunter (2, 3), right next to it
    EXPECT_TRUE(sim.failed());
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(toText(l_chaser.position), toText(cell(1, 3)));
    EXPECT_EQ(at(ENTITIES, 1, 3), &l_chaser);
    EXPECT_EQ(toText(l_chaser.killedPlayer), toText(Vec2::right()));
}

} // namespace
} // namespace cv::test

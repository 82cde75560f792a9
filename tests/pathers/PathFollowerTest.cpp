/*
 * Checks how bats and ghosts follow the routes given in a level. setNodes turns the points into a
 * looping path and a row of markers, findPathDirection picks the next step towards the point at
 * m_index, and the hunter's turns make the followers move. Bats take up a map cell and are stopped
 * by a crate; ghosts pass through walls and hold no cell, which also matters when undo puts them
 * back. Positions are compared as text so that a failure shows readable cells.
 */
#include "PathersFixture.h"

#include "entities/Crate.h"
#include "entities/Flyer.h"
#include "entities/Ghost.h"

namespace cv::test {
namespace {

class PathFollowerTest : public PathersTest {
protected:
    // Turns points into text so that whole routes can be compared at once.
    static std::vector<std::string> texts(const std::vector<Vec2>& p_points) {
        std::vector<std::string> l_out;
        for (Vec2 l_point : p_points) l_out.push_back(toText(l_point));
        return l_out;
    }
    // Reads the markers from the scene objects themselves, so it checks where they are really
    // shown; depth is left out.
    static std::vector<std::string> markers(const PathCharacter& p_follower) {
        std::vector<std::string> l_out;
        for (SceneObject* l_node : p_follower.m_nodes) l_out.push_back(toText(Vec2(l_node->worldPosition().x, l_node->worldPosition().y)));
        return l_out;
    }
    // The hunter paces on the floor so that turns pass.
    void pace(int p_turns) {
        // The counter runs on between calls, so single calls alternate as well and he stays on two
        // tiles. His first step goes right, and that tile has to be free.
        for (int i = 0; i < p_turns; ++i) play(m_paces++ % 2 ? "L" : "R");
    }
    int m_paces = 0;

    // A wide room; the hunter walks the floor, the bat's corner A is picture cell (2, 4).
    const std::vector<std::string> ROOM = {
        "#########", "#.......#", "#.......#", "#.......#", "#.B.....#", "#.......#", "#P......#", "#########"};
};

// ---- routes ------------------------------------------------------------------------------------

TEST_F(PathFollowerTest, AnOpenRouteIsFlownThereAndBackWithAMarkerOnEveryTile) {
    begin(ROOM, routes({route({2, 4}, {{2, 4}, {5, 4}, {5, 2}})}));
    Flyer& l_bat = *find<Flyer>();
    // An open route gets its inner points added in reverse: A, B, C becomes A, B, C, B. The end
    // points are not doubled, so the bat does not wait at either end.
    EXPECT_EQ(texts(l_bat.m_path),
              (std::vector<std::string>{cellText(2, 4), cellText(5, 4), cellText(5, 2), cellText(5, 4)}));
    // Each leg marks both of its ends, so the corner (5, 4) appears twice: four markers for the
    // first leg and three for the second.
    EXPECT_EQ(markers(l_bat), (std::vector<std::string>{cellText(2, 4), cellText(3, 4), cellText(4, 4), cellText(5, 4),
                                                         cellText(5, 4), cellText(5, 3), cellText(5, 2)}));
    EXPECT_EQ(toText(l_bat.looking), toText(Vec2::right()));

    // Five tiles out and five back make a round of ten turns; the eleventh starts the next round
    // and shows that the path wraps.
    const std::vector<std::pair<int, int>> FLIGHT = {{3, 4}, {4, 4}, {5, 4}, {5, 3}, {5, 2}, {5, 3},
                                                     {5, 4}, {4, 4}, {3, 4}, {2, 4}, {3, 4}};
    for (size_t i = 0; i < FLIGHT.size(); ++i) {
        pace(1);
        EXPECT_EQ(toText(l_bat.position), cellText(FLIGHT[i].first, FLIGHT[i].second)) << "turn " << i + 1;
        EXPECT_EQ(at(ENTITIES, FLIGHT[i].first, FLIGHT[i].second), &l_bat);
    }
    EXPECT_EQ(toText(l_bat.looking), toText(Vec2::right()));
    EXPECT_TRUE(hunter().active);
}

TEST_F(PathFollowerTest, AClosedRouteCyclesWithoutTurningBack) {
    begin(ROOM, routes({route({2, 4}, {{2, 4}, {3, 4}, {3, 3}, {2, 3}, {2, 4}})}));
    Flyer& l_bat = *find<Flyer>();
    // The last point repeats the first and is dropped, which leaves four points. The bat goes on
    // from the last of them to the first instead of turning back.
    EXPECT_EQ(l_bat.m_path.size(), 4u);
    const std::vector<std::pair<int, int>> FLIGHT = {{3, 4}, {3, 3}, {2, 3}, {2, 4}, {3, 4}, {3, 3}, {2, 3}, {2, 4}};
    for (size_t i = 0; i < FLIGHT.size(); ++i) {
        pace(1);
        EXPECT_EQ(toText(l_bat.position), cellText(FLIGHT[i].first, FLIGHT[i].second)) << "turn " << i + 1;
    }
}

TEST_F(PathFollowerTest, RoutesAndTheirMarkersFollowTheShapeOfThePoints) {
    begin(ROOM);
    Flyer& l_bat = *find<Flyer>();
    // Map coordinates, with y counting upwards, unlike the picture cells used in the routes above.
    const Vec2 A{2, 2}, B{4, 2}, C{4, 4}, D{6, 5};
    struct Case {
        std::vector<Vec2> points;
        std::vector<Vec2> path;
        size_t markers;
    };
    // A leg makes one marker per tile, both ends included, and a diagonal step covers both axes at
    // once. C to D is two across and one up, so it has three markers; A to D is four across and
    // three up, so it has five.
    const std::vector<Case> CASES = {
        {{A, B, C, D}, {A, B, C, D, C, B}, 3 + 3 + 3},
        {{A, B, C, A}, {A, B, C}, 3 + 3 + 3},
        {{A, B}, {A, B}, 3},
        {{A, A, B}, {A, A, B, A}, 3},  // identical neighbours make no markers
        {{A, D}, {A, D}, 5},           // diagonal first, then straight: (3,3), (4,4), (5,5), (6,5)
        {{A}, {A}, 0},
    };
    for (const Case& l_case : CASES) {
        // The markers of the case before are emptied by hand, so the count below holds only those
        // of this call.
        l_bat.m_nodes.clear();
        l_bat.setNodes(l_case.points);
        EXPECT_EQ(texts(l_bat.m_path), texts(l_case.path)) << texts(l_case.points).size() << " points";
        EXPECT_EQ(l_bat.m_nodes.size(), l_case.markers) << texts(l_case.points).size() << " points";
        EXPECT_EQ(l_bat.m_index, 0);
    }
    l_bat.m_nodes.clear();
    l_bat.setNodes({A, D});
    EXPECT_EQ(markers(l_bat), texts({A, {3, 3}, {4, 4}, {5, 5}, D}));
}

TEST_F(PathFollowerTest, ADiagonalTargetIsClimbedToFirstWhenAboveAndNeverLeftBeforeDown) {
    begin(ROOM);
    Flyer& l_bat = *find<Flyer>();
    const Vec2 FROM{4, 4};
    struct Case {
        Vec2 target;
        Vec2 direction;
    };
    // From (4, 4): a target above is approached upwards on either side. Below to the right the bat
    // goes right first, and below to the left it goes down first. Straight targets leave no
    // choice.
    const std::vector<Case> CASES = {{{6, 6}, Vec2::up()},    {{2, 6}, Vec2::up()},   {{6, 2}, Vec2::right()},
                                     {{2, 2}, Vec2::down()},  {{2, 4}, Vec2::left()}, {{4, 2}, Vec2::down()}};
    for (const Case& l_case : CASES) {
        l_bat.position = FROM;
        // Position, direction, path and index are all set anew, so no case depends on the one
        // before. The bat stands on point 0, so the search must first move on to index 1.
        l_bat.direction = Vec2::zero();
        l_bat.m_path = {FROM, l_case.target};
        l_bat.m_index = 0;
        l_bat.findPathDirection();
        EXPECT_EQ(l_bat.m_index, 1);
        EXPECT_EQ(toText(l_bat.direction), toText(l_case.direction)) << toText(l_case.target);
    }
}

TEST_F(PathFollowerTest, ABatBlockedByACrateWaitsForTheSamePoint) {
    // The block under the crate holds it up in the bat's way.
    begin({"#######", "#.....#", "#BC...#", "#.#...#", "#P....#", "#######"}, routes({route({1, 2}, {{1, 2}, {4, 2}})}));
    Flyer& l_bat = *find<Flyer>();
    pace(3);
    EXPECT_EQ(toText(l_bat.position), cellText(1, 2));
    // The index still names the point ahead: being blocked does not count as reaching it.
    EXPECT_EQ(l_bat.m_index, 1);
    Entity& l_crate = *find<Crate>();
    // The crate leaves the map before its position changes and is added again afterwards, so the
    // map and the crate's own position agree.
    sim.map().removeEntity(ENTITIES, l_crate);
    l_crate.position = cell(5, 4);
    sim.map().addEntity(ENTITIES, l_crate);
    pace(1);
    EXPECT_EQ(toText(l_bat.position), cellText(2, 2));
}

TEST_F(PathFollowerTest, AFollowerWithoutARouteKeepsToItsPlace) {
    // The first bat and the ghost have no route at all; the second bat has a single point, which
    // gives no leg to fly and brings the warning.
    begin({"########", "#.B.g.B#", "#......#", "#P.....#", "########"}, routes({route({6, 1}, {{6, 1}})}));
    Flyer& l_bat = *find<Flyer>();
    Ghost& l_ghost = *find<Ghost>();
    Flyer& l_onePoint = *find<Flyer>(1);
    EXPECT_TRUE(warned("has a route of 1 points"));
    pace(2);
    EXPECT_EQ(toText(l_bat.position), cellText(2, 1));
    EXPECT_EQ(toText(l_ghost.position), cellText(4, 1));
    EXPECT_EQ(toText(l_onePoint.position), cellText(6, 1));
    EXPECT_EQ(at(ENTITIES, 4, 1), nullptr);  // a ghost holds no cell even without a route
    EXPECT_TRUE(hunter().active);
}

// ---- ghosts ------------------------------------------------------------------------------------

TEST_F(PathFollowerTest, AGhostDriftsThroughWallsAndHoldsNoCell) {
    // The wall in column 3 runs the full height of the room, so the ghost can reach column 5 only
    // by passing through it.
    begin({"#######", "#g.#..#", "#..#..#", "#P.#..#", "#######"}, routes({route({1, 1}, {{1, 1}, {5, 1}})}));
    Ghost& l_ghost = *find<Ghost>();
    EXPECT_EQ(toText(l_ghost.looking), toText(Vec2::right()));
    for (int l_column = 2; l_column <= 5; ++l_column) {
        pace(1);
        EXPECT_EQ(toText(l_ghost.position), cellText(l_column, 1));
        EXPECT_EQ(at(ENTITIES, l_column, 1), nullptr);
    }
    EXPECT_NEAR(l_ghost.object().worldPosition().x, 5.0f, 1e-5);
}

// The parameter is the picture letter of the follower, so one test covers both kinds.
class FollowerIntoHunterTest : public PathFollowerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FollowerIntoHunterTest, AFollowerHeadingIntoTheHuntersTileKillsHimWithoutMoving) {
    begin({"######", std::string("#P.") + GetParam() + ".#", "######"}, routes({route({3, 1}, {{3, 1}, {1, 1}})}));
    // Fetched through the map's enemy lookup before the turn, which works for either kind,
    // although a ghost is not found in the entity layer.
    Character& l_follower = *dynamic_cast<Character*>(sim.map().getEnemyEntity(cell(3, 1)));
    // The hunter steps to column 2, the tile the follower in column 3 is heading for. It kills
    // from where it stands, and killedPlayer keeps the direction of the attack.
    play("R");
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(toText(l_follower.position), cellText(3, 1));
    EXPECT_EQ(toText(l_follower.killedPlayer), toText(Vec2::left()));
    EXPECT_TRUE(sim.failed());
}

INSTANTIATE_TEST_SUITE_P(BatAndGhost, FollowerIntoHunterTest, ::testing::Values("B", "g"));

TEST_F(PathFollowerTest, ABatDivingOntoTheHunterLungesDown) {
    begin({"######", "#....#", "#.B..#", "#.P..#", "######"}, routes({route({2, 2}, {{2, 2}, {2, 3}})}));
    Flyer& l_bat = *find<Flyer>();
    // The throw passes a turn without moving the hunter, so he is still under the bat when it
    // dives.
    play("T");
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(toText(l_bat.position), cellText(2, 2));
    EXPECT_EQ(toText(l_bat.killedPlayer), toText(Vec2::down()));
}

TEST_F(PathFollowerTest, AHunterWalkingIntoAGhostDiesBeforeTheMonstersMove) {
    begin({"#######", "#P..g.#", "#######"}, routes({route({4, 1}, {{4, 1}, {1, 1}})}));
    Ghost& l_ghost = *find<Ghost>();
    // The first step brings them side by side, the hunter in column 2 and the ghost in column 3.
    play("R");
    ASSERT_TRUE(hunter().active);
    ASSERT_EQ(toText(l_ghost.position), cellText(3, 1));
    sim.press('R');
    // Single frames stop at the moment of death, so the state can still be read there. It must not
    // be the enemies' move: his own step into the ghost kills him.
    for (int i = 0; i < 20 && hunter().active; ++i) sim.frame();
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(toText(hunter().position), cellText(3, 1));
    EXPECT_NE(sim.state(), GameStateDefinition::ENEMY_MOVE);
}

TEST_F(PathFollowerTest, AGhostOnTheHuntersTileKillsHimInItsCollisionCheck) {
    begin({"#######", "#P..g.#", "#######"}, routes({route({4, 1}, {{4, 1}, {5, 1}})}));
    Ghost& l_ghost = *find<Ghost>();
    // Called directly, without a turn. With the ghost three tiles away nothing happens; once it is
    // put on the hunter's tile the same call kills him.
    l_ghost.checkCollision(false);
    EXPECT_TRUE(hunter().active);
    l_ghost.position = hunter().position;
    l_ghost.checkCollision(false);
    EXPECT_FALSE(hunter().active);
}

// ---- stakes and undo ---------------------------------------------------------------------------

TEST_F(PathFollowerTest, AStakedBatComesBackWithItsMarkersAndGoesOnFromItsPlaceInTheRoute) {
    begin({"########", "#......#", "#P...b.#", "########"}, routes({route({5, 2}, {{5, 2}, {2, 2}, {2, 1}})}));
    Flyer& l_bat = *find<Flyer>();
    play("R");  // the bat to (4, 2), heading for (2, 2)
    ASSERT_EQ(toText(l_bat.position), cellText(4, 2));
    play("T");  // it flies into the stake's cell
    EXPECT_FALSE(l_bat.active);
    EXPECT_EQ(toText(l_bat.position), cellText(3, 2));
    EXPECT_TRUE(heard("Bat/Death"));
    EXPECT_EQ(animation(&l_bat), "DEATH");
    // A dead bat hides its markers, and the undo below has to show them again.
    for (SceneObject* l_node : l_bat.m_nodes) EXPECT_FALSE(l_node->activeSelf());
    EXPECT_EQ(at(ENTITIES, 3, 2), nullptr);

    play("Z");
    EXPECT_TRUE(l_bat.active);
    EXPECT_EQ(toText(l_bat.position), cellText(4, 2));
    EXPECT_EQ(at(ENTITIES, 4, 2), &l_bat);
    // The index comes back with the position, so the bat goes on towards (2, 2) and does not start
    // its route again.
    EXPECT_EQ(l_bat.m_index, 1);
    for (SceneObject* l_node : l_bat.m_nodes) EXPECT_TRUE(l_node->activeSelf());
    play("L");
    EXPECT_EQ(toText(l_bat.position), cellText(3, 2));
    EXPECT_EQ(animation(&l_bat), "IDLE");
}

TEST_F(PathFollowerTest, UndoPutsAGhostBackOnItsRouteButNotOnTheMap) {
    begin({"########", "#.....g#", "#P.....#", "########"}, routes({route({6, 1}, {{6, 1}, {2, 1}})}));
    Ghost& l_ghost = *find<Ghost>();
    // Two turns take the ghost from column 6 to 4, and one undo must put it back in 5.
    play("RR");
    ASSERT_EQ(toText(l_ghost.position), cellText(4, 1));
    ASSERT_EQ(l_ghost.m_index, 1);
    play("Z");
    EXPECT_EQ(toText(l_ghost.position), cellText(5, 1));
    // An undo that registered the ghost on the map would make it block a cell it is meant to pass
    // through.
    EXPECT_EQ(at(ENTITIES, 5, 1), nullptr);
    EXPECT_EQ(l_ghost.m_index, 1);
    EXPECT_FALSE(warned("already exists"));
}

TEST_F(PathFollowerTest, UndoOfAGhostInsideACrateLeavesTheCrateItsCell) {
    begin({"#######", "#Cg...#", "###...#", "#P....#", "#######"}, routes({route({2, 1}, {{2, 1}, {1, 1}})}));
    Ghost& l_ghost = *find<Ghost>();
    play("R");
    ASSERT_EQ(toText(l_ghost.position), cellText(1, 1));
    // The ghost leaves the crate's cell on the first key, and the undo puts it back inside. If it
    // claimed the cell again, it would collide with the crate's entry there.
    play("LZ");
    EXPECT_EQ(toText(l_ghost.position), cellText(1, 1));
    EXPECT_EQ(at(ENTITIES, 1, 1), find<Crate>());
    EXPECT_FALSE(warned("already exists"));
}

} // namespace
} // namespace cv::test

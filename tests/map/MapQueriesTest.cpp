/*
 * Checks the questions the map answers about cells (bounds, support, allowed steps, enemy lookup)
 * and the calls that change its cells. Each test loads a picture, then often sets an entity's
 * position or flags by hand to reach a case without playing turns. The map's cells and an entity's
 * own position are separate records: teleport, move, addEntity and removeEntity change cells only,
 * so tests that need both in step set both. The order of calls matters, since later checks build
 * on the cells left by earlier ones.
 */
#include "map/TurnFixture.h"

namespace cv::test {
namespace {

constexpr int PHYSICS = MapController::PHYSICS_LAYER;
constexpr int ENTITY = MapController::ENTITY_LAYER;

class MapQueries : public TurnTest {};

TEST_F(MapQueries, BoundsIncludeTheRowBelowTheLevel) {
    load({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          "P........."});
    struct Case {
        Vec2 cell;
        bool inside;
    };
    // The level is 10 wide and 8 high. Rows take y 1 to 8 and y 0 is the extra row below, so (9,
    // 8) is the last cell inside, while (10, 3) and (4, 9) are one step out.
    for (Case l_case : {Case{{0, 0}, true}, Case{{9, 8}, true}, Case{{-1, 3}, false}, Case{{10, 3}, false},
                        Case{{4, 9}, false}, Case{{4, -1}, false}})
        EXPECT_EQ(map().inBounds(l_case.cell), l_case.inside) << toText(l_case.cell);
}

TEST_F(MapQueries, GroundedCountsLaddersOnlyWhenClimbingAndEntitiesOnlyWhenAsked) {
    load({"H.P.",
          "..B.",
          "####"});
    // (0, 3) is a ladder with nothing under it; the hunter at (2, 3) stands on a block.
    EXPECT_TRUE(map().grounded({0, 3}, true, false));
    // The first flag counts the ladder in the cell itself, the second counts entities below. With
    // only the second set, the ladder at (0, 3) gives no support.
    EXPECT_FALSE(map().grounded({0, 3}, false, true));
    EXPECT_TRUE(map().grounded({2, 3}, false, true));
    EXPECT_FALSE(map().grounded({2, 3}, false, false));
    // With the same flags canFall answers the opposite of grounded: the block at (2, 2) is
    // ignored, so the hunter could fall.
    EXPECT_TRUE(map().canFall({2, 3}, false, false));
    EXPECT_FALSE(map().canDeathDive({2, 3}));
    // The cell below (3, 3) is open and the wall comes only at y 1, whereas at (2, 3) the block is
    // directly below and stops the dive.
    EXPECT_TRUE(map().canDeathDive({3, 3}));
}

TEST_F(MapQueries, CanMoveFollowsTheStepRules) {
    // Row y 4 .. y 1, from the top.
    load({"#...B..H.",
          "P.F.....H",
          "#_.....d.",
          "####...##"});
    struct Case {
        Vec2 from;
        Vec2 direction;
        bool allowed;
        const char* what;
    };
    Player& l_hunter = hunter();
    const Case CASES[] = {
        {{0, 3}, Vec2::up(), false, "wall above"},
        {{1, 3}, Vec2::up(), true, "jump from the floor"},
        {{5, 3}, Vec2::up(), false, "no support in mid-air"},
        {{8, 3}, Vec2::up(), true, "climbing a ladder"},
        {{4, 3}, Vec2::up(), false, "an entity above"},
        {{1, 3}, Vec2::down(), false, "a ledge stops a step down into it"},
        {{2, 2}, Vec2::down(), false, "a wall is a floor"},
        {{5, 2}, Vec2::down(), true, "open air"},
        {{8, 4}, Vec2::down(), true, "a ladder top is no floor"},
        {{0, 3}, Vec2::left(), false, "out of the level"},
        {{1, 3}, Vec2::right(), false, "an entity ahead"},
        {{1, 1}, Vec2::left(), false, "a wall ahead"},
        {{6, 2}, Vec2::right(), true, "a door with room behind it"},
        {{1, 3}, Vec2::zero(), false, "no direction"},
        {{1, 3}, Vec2{1, 1}, false, "a diagonal"},
    };
    for (const Case& l_case : CASES) {
        // Only the position is changed. The hunter's map entry stays at (0, 3), so canMove has to
        // start from the entity's position and not from the cell that lists it.
        l_hunter.position = l_case.from;
        EXPECT_EQ(map().canMove(l_hunter, l_case.direction), l_case.allowed) << l_case.what;
    }
}

TEST_F(MapQueries, NonFallingEntitiesNeedNoSupportToRise) {
    load({"....",
          ".B..",
          "....",
          "P..."});
    Probe& l_block = entity(ENTITY, 1, 3);
    // The cell below the block, (1, 2), is empty. Support is asked for only once falls is set,
    // which then forbids the same step.
    EXPECT_TRUE(map().canMove(l_block, Vec2::up()));
    l_block.falls = true;
    EXPECT_FALSE(map().canMove(l_block, Vec2::up()));
}

TEST_F(MapQueries, ClosedDoorsStopMonstersAndDoorsThatCannotSwing) {
    load({"M.d.B.",
          "P.....",
          "######"});
    // A door at (2, 3); a patrolling monster at (1, 3) faces it; a block stands behind it at (4, 3).
    Entity& l_monster = *at(ENTITY, 0, 3);
    // The cell and the position are changed together, because later checks look for the monster in
    // the map while canMove starts from its position.
    map().teleport(ENTITY, l_monster, {1, 3});
    l_monster.position = {1, 3};
    EXPECT_FALSE(map().canMove(l_monster, Vec2::right()));
    Player& l_hunter = hunter();
    l_hunter.position = {1, 3};
    // A door swings away from whoever opens it. From (1, 3) it needs (3, 3), which is free; from
    // (3, 3) it needs (1, 3), where the monster stands.
    EXPECT_TRUE(map().canMove(l_hunter, Vec2::right()));
    l_hunter.position = {3, 3};
    EXPECT_FALSE(map().canMove(l_hunter, Vec2::left())) << "a monster stands where the door would swing";
    map().removeEntity(ENTITY, l_monster);
    EXPECT_TRUE(map().canMove(l_hunter, Vec2::left()));
}

TEST_F(MapQueries, TheHunterAndCratesCannotOpenADoorIntoSomething) {
    load({"F.d.B",
          "#####",
          "P...."});
    Entity& l_crate = *at(ENTITY, 0, 3);
    Entity& l_behind = *at(ENTITY, 4, 3);
    map().teleport(ENTITY, l_behind, {3, 3});
    // The position must match the new cell: removeEntity and addEntity below are called without a
    // cell and take it from here.
    l_behind.position = {3, 3};
    Player& l_hunter = hunter();
    l_hunter.position = {1, 3};
    EXPECT_FALSE(map().canMove(l_hunter, Vec2::right()));
    map().teleport(ENTITY, l_crate, {1, 3});
    l_crate.position = {1, 3};
    // The picture places a falling block; the id alone makes it count as a crate for the door
    // rule.
    l_crate.id = EntityLayer::CRATE;
    EXPECT_FALSE(map().canMove(l_crate, Vec2::right()));
    map().removeEntity(ENTITY, l_behind);
    EXPECT_TRUE(map().canMove(l_crate, Vec2::right()));
    l_crate.id = EntityLayer::WALKER;
    map().addEntity(ENTITY, l_behind);
    // The block is back at (3, 3), yet the step is allowed, because the room behind the door is
    // checked only for the hunter and crates. This probe neither patrols nor belongs to the enemy
    // team, so the WALKER id by itself does not make the door stop it.
    EXPECT_TRUE(map().canMove(l_crate, Vec2::right())) << "only the hunter and crates swing doors";
}

TEST_F(MapQueries, ASunkEntityGoingUpOnlyRises) {
    load({"#",
          "P",
          "#"});
    Player& l_hunter = hunter();
    l_hunter.sink();
    l_hunter.sink();
    // Asking for an upward step changes a sunk entity, so the call is not a pure query and asking
    // twice can give two answers. After two calls of sink() it leaves the level at 0; after one
    // more sink() it leaves -1. From there the entity no longer counts as sunk and the wall at (0,
    // 3) blocks it.
    EXPECT_TRUE(map().canMove(l_hunter, Vec2::up())) << "a wall above does not matter";
    EXPECT_EQ(l_hunter.sinkLevel(), 0);
    l_hunter.sink();
    EXPECT_TRUE(map().canMove(l_hunter, Vec2::up()));
    EXPECT_EQ(l_hunter.sinkLevel(), -1);
    EXPECT_FALSE(map().canMove(l_hunter, Vec2::up()));
}

TEST_F(MapQueries, AddingToATakenCellKeepsTheOccupant) {
    load({"P.B.x"});
    Entity& l_block = *at(ENTITY, 2, 1);
    Player& l_hunter = hunter();
    l_hunter.position = {2, 1};
    map().addEntity(ENTITY, l_hunter);
    EXPECT_EQ(at(ENTITY, 2, 1), &l_block);
    // The name keeps the cell of construction, [0,1], while the warning gives the cell that was
    // asked for.
    EXPECT_TRUE(sim.log().hasWarning("trying to put PlayerMC[0,1] into (2, 1) but BlockMC[2,1] already exists there."));
    size_t l_warnings = sim.warnings().size();
    map().addEntity(ENTITY, l_hunter, {2, 1});
    EXPECT_EQ(at(ENTITY, 2, 1), &l_block);
    EXPECT_EQ(sim.warnings().size(), l_warnings) << "the explicit form is silent";
}

TEST_F(MapQueries, RemovingTakesWhateverStandsAtTheEntitysCell) {
    load({"P.B"});
    Entity& l_block = *at(ENTITY, 2, 1);
    Player& l_hunter = hunter();
    l_hunter.position = {2, 1};
    // The entry is cleared by cell, without comparing who stands there. The hunter's position says
    // (2, 1), so the block's entry goes and the hunter's own entry at (0, 1) stays.
    map().removeEntity(ENTITY, l_hunter);
    EXPECT_EQ(at(ENTITY, 2, 1), nullptr) << "the block's entry went";
    EXPECT_EQ(at(ENTITY, 0, 1), &l_hunter);
    map().removeEntity(ENTITY, l_block);
    EXPECT_TRUE(sim.log().hasWarning("trying to remove BlockMC[2,1] from (2, 1) but nothing is there."));
    size_t l_warnings = sim.warnings().size();
    map().removeEntity(ENTITY, l_block, {5, 5});
    EXPECT_EQ(sim.warnings().size(), l_warnings) << "the explicit form is silent";
}

TEST_F(MapQueries, MovingIntoATakenCellLeavesTheMoverOut) {
    load({"PB.."});
    Player& l_hunter = hunter();
    Entity& l_block = *at(ENTITY, 1, 1);
    // The old cell is cleared even though the new one is taken, so afterwards the hunter holds no
    // cell in this layer.
    map().move(ENTITY, l_hunter, Vec2::right());
    EXPECT_EQ(at(ENTITY, 1, 1), &l_block);
    EXPECT_EQ(at(ENTITY, 0, 1), nullptr);
    EXPECT_EQ(l_hunter.position, (Vec2{0, 1})) << "the map does not move the entity itself";
    // The block's position is still (1, 1), which is the cell teleport clears before it enters (3,
    // 1).
    map().teleport(ENTITY, l_block, {3, 1});
    EXPECT_EQ(at(ENTITY, 3, 1), &l_block);
    EXPECT_EQ(at(ENTITY, 1, 1), nullptr);
}

TEST_F(MapQueries, EnemyEntityLookupIgnoresLayersAndLife) {
    load({"P.MM"});
    Entity* l_first = map().enemyEntities[0];
    Entity* l_second = map().enemyEntities[1];
    // Both enemies now claim (2, 1). The first in the list is returned although it is inactive and
    // holds no cell, so the lookup goes by list order and position alone.
    l_second->position = {2, 1};
    l_first->active = false;
    map().removeEntity(ENTITY, *l_first);
    EXPECT_EQ(map().getEnemyEntity({2, 1}), l_first);
    EXPECT_EQ(map().getEnemyEntity({1, 1}), nullptr);
}

} // namespace
} // namespace cv::test

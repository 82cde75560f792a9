/*
 * Checks what entities do by themselves and to each other: sliding, falling, sinking, dying,
 * patrolling, burning and opening doors. Each test draws a small level as text, fetches entities
 * by layer and cell, then either calls a single step such as planMove() or sends key presses
 * through the simulation. In the drawings x counts from 0 at the left and the bottom row is y = 1.
 * An entity's position, its place in the map's cells and the world position of its object are
 * separate things, and many checks compare them.
 */
#include "map/TurnFixture.h"

#include "entities/Door.h"

#include <algorithm>

namespace cv::test {
namespace {

constexpr int PHYSICS = MapController::PHYSICS_LAYER;
constexpr int ENTITY = MapController::ENTITY_LAYER;

class EntityBase : public TurnTest {
protected:
    // Looks through all sounds still on record, so one from an earlier step matches too unless
    // clearSounds() was called in between.
    bool heard(const std::string& p_key) {
        return std::find(sim.sounds().begin(), sim.sounds().end(), p_key) != sim.sounds().end();
    }
};

TEST_F(EntityBase, MoveSlidesAThirdOfATileAndLandsExactly) {
    load({"P.B",
          "###"});
    Probe& l_block = entity(ENTITY, 2, 2);
    // The block belongs at x 2, so one move from 2.9 covers a third of a tile and reaches about
    // 2.567.
    l_block.object().setWorldPosition({2.9f, 2, 0});
    l_block.move();
    EXPECT_NEAR(l_block.object().worldPosition().x, 2.9f - 1.0f / 3.0f, 1e-5f);
    // Only 0.3 is left, less than a full step, so the move must stop at 2 instead of overshooting.
    // The z offset is cleared as well.
    l_block.object().setWorldPosition({2.3f, 2, 0.1f});
    l_block.move();
    EXPECT_EQ(l_block.object().worldPosition(), (Vec3{2, 2, 0}));
}

TEST_F(EntityBase, InitializeSetsDefaultsAndTheRenderOrder) {
    load({"x.P",
          "###"});
    Probe& l_tile = entity(PHYSICS, 0, 2);
    EXPECT_EQ(l_tile.position, (Vec2{0, 2}));
    EXPECT_EQ(l_tile.layer, PHYSICS);
    EXPECT_TRUE(l_tile.active);
    EXPECT_EQ(l_tile.renderer(), l_tile.object().find("sprite")->getComponent<SpriteRenderer>());
    EXPECT_EQ(l_tile.renderer()->sortingOrder, 90);
    EXPECT_EQ(hunter().renderer()->sortingOrder, 200) << "the hunter's offset is 0";
}

TEST_F(EntityBase, TheLungeAimsAtTheHunter) {
    load({"...",
          ".c.",
          "...",
          "P.."});
    auto& l_monster = entity<CreatureProbe>(ENTITY, 1, 3);
    struct Case {
        Vec2 hunterAt;
        Vec2 lunge;
        Vec2 looking;
    };
    // The creature stands at (1, 3) and the hunter is put on each of its four neighbours. The
    // lunge is the difference of the two positions. Looking follows it only sideways; above and
    // below, the creature keeps facing left.
    for (Case l_case : {Case{{1, 4}, Vec2::up(), Vec2::left()}, Case{{2, 3}, Vec2::right(), Vec2::right()},
                        Case{{1, 2}, Vec2::down(), Vec2::left()}, Case{{0, 3}, Vec2::left(), Vec2::left()}}) {
        // Only the position is changed, not the map's cell, so the lunge has to be worked out from
        // positions.
        hunter().position = l_case.hunterAt;
        l_monster.looking = Vec2::left();
        l_monster.setKilledPlayer();
        EXPECT_EQ(l_monster.killedPlayer, l_case.lunge) << toText(l_case.hunterAt);
        EXPECT_EQ(l_monster.looking, l_case.looking) << toText(l_case.hunterAt);
    }
    controller().turnCount = 2;
    l_monster.killedPlayer = Vec2::right();
    l_monster.render();
    // At this turn count the drawing is shifted by 0.35 towards the hunter, from x 1 to 1.35.
    EXPECT_NEAR(l_monster.object().worldPosition().x, 1.35f, 1e-5f);
    l_monster.object().setWorldPosition({5, 5, 0});
    l_monster.move();
    EXPECT_EQ(l_monster.object().worldPosition(), (Vec3{5, 5, 0})) << "a lunging creature does not slide";
}

TEST_F(EntityBase, APatrolTurnsAtWallsAndKillsAHunterInFront) {
    start({"#c....#",
           "#######",
           "#..c.P#",
           "#######"});
    auto& l_walled = entity<CreatureProbe>(ENTITY, 1, 4);
    auto& l_hunting = entity<CreatureProbe>(ENTITY, 3, 2);
    l_walled.looking = Vec2::left();
    // Meeting the wall at x 0 uses up the whole plan: the creature turns round but does not step
    // until the next one.
    l_walled.planMove();
    EXPECT_EQ(l_walled.position, (Vec2{1, 4}));
    EXPECT_EQ(l_walled.looking, Vec2::right());
    EXPECT_EQ(l_walled.direction, Vec2::zero());
    l_walled.planMove();
    EXPECT_EQ(l_walled.position, (Vec2{2, 4}));
    l_hunting.planMove();
    EXPECT_EQ(l_hunting.position, (Vec2{4, 2}));
    // The creature is at (4, 2) and faces the hunter at (5, 2), so this plan kills.
    l_hunting.planMove();
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(l_hunting.position, (Vec2{4, 2})) << "it kills instead of stepping";
    EXPECT_EQ(l_hunting.direction, Vec2::zero());
    EXPECT_EQ(l_hunting.killedPlayer, Vec2::right());
}

TEST_F(EntityBase, APatrolFacingQuicksandTurnsInsteadOfKillingTheHunterFarAway) {
    // Quicksand keeps the default id 1, the hunter's bit; it stands at (3, 2), level with the creature.
    content.entity("entity", "SandMC", R"({"type": "Quicksand"})");
    std::vector<std::string> l_entities(16, ".");
    // Cells are listed from the top row in rows of 6: 15 = 2 * 6 + 3, so row 2, column 3, which is
    // (3, 2) in a level of height 4.
    l_entities[15] = "SandMC";
    std::string l_error;
    ASSERT_TRUE(sim.load(levelText({"P.....", "######", "..c...", "######"}, "", {{2, l_entities}}), "sand", &l_error))
        << l_error;
    ASSERT_TRUE(sim.runUntilSettled());
    auto& l_creature = entity<CreatureProbe>(ENTITY, 2, 2);
    // The case depends on the creature facing the sand at the start.
    ASSERT_EQ(l_creature.looking, Vec2::right());
    l_creature.planMove();
    EXPECT_TRUE(hunter().active);
    EXPECT_TRUE(l_creature.killedPlayer.isZero());
    EXPECT_EQ(l_creature.looking, Vec2::left()) << "the sand blocks it like any occupant";
    EXPECT_EQ(l_creature.position, (Vec2{2, 2}));
}

TEST_F(EntityBase, StakesHitOnlyCreaturesThatCanKillAndNotArmouredOnes) {
    start({"h.a.c.",
           "######",
           "P.....",
           "######"});
    // Each stake is placed in the cell of a creature, in the missile layer, so checkCollision()
    // finds it without anything having to move.
    for (float l_x : {0.0f, 2.0f, 4.0f}) {
        Entity* l_stake = map().createMissile(1, {l_x, 4}, Vec2::right(), Entity::PLAYER);
        ASSERT_NE(l_stake, nullptr);
    }
    auto& l_harmless = entity<CreatureProbe>(ENTITY, 0, 4);
    auto& l_armoured = entity<CreatureProbe>(ENTITY, 2, 4);
    auto& l_plain = entity<CreatureProbe>(ENTITY, 4, 4);
    for (CreatureProbe* l_creature : {&l_harmless, &l_armoured, &l_plain}) l_creature->checkCollision(false);
    EXPECT_EQ(l_harmless.hits, 0);
    EXPECT_NE(at(MapController::PLAYER_MISSILE_LAYER, 0, 4), nullptr) << "the stake passes the harmless one";
    EXPECT_EQ(l_armoured.hits, 0);
    EXPECT_TRUE(l_armoured.active);
    EXPECT_EQ(at(MapController::PLAYER_MISSILE_LAYER, 2, 4), nullptr) << "the stake breaks on the armoured one";
    EXPECT_EQ(l_plain.hits, 1);
    EXPECT_FALSE(l_plain.active) << "standing on the floor it simply dies";
    // The side of the hit is the direction in which the stake was flying.
    EXPECT_EQ(l_plain.m_hitSide, Vec2::right());
    EXPECT_TRUE(heard("Stake/Hit"));
}

TEST_F(EntityBase, ACreatureHitOverAGapDivesOutOfTheLevel) {
    start({"c.",
           "..",
           "..",
           "#P"});
    auto& l_creature = entity<CreatureProbe>(ENTITY, 0, 4);
    // Nothing is below (0, 4), so the hit starts a dive: the creature leaves its cell at once but
    // stays active until it lands.
    l_creature.hit();
    EXPECT_TRUE(l_creature.deathDiving);
    EXPECT_TRUE(l_creature.active);
    EXPECT_EQ(at(ENTITY, 0, 4), nullptr);
    l_creature.planMove();
    EXPECT_EQ(l_creature.position, (Vec2{0, 3}));
    EXPECT_EQ(at(ENTITY, 0, 3), nullptr) << "a diving creature touches no cell";
    l_creature.planMove();
    // The second plan reaches (0, 2). The third finds the ground at (0, 1) and ends the dive
    // without another step.
    l_creature.planMove();
    EXPECT_FALSE(l_creature.active) << "it dies on the ground";
    EXPECT_EQ(l_creature.position, (Vec2{0, 2}));
}

TEST_F(EntityBase, SinkingThreeTimesKillsAndRisingOvershoots) {
    start({"P.",
           "##"});
    Player& l_hunter = hunter();
    float l_rest = l_hunter.renderer()->object().localPosition().y;
    l_hunter.sink();
    EXPECT_EQ(l_hunter.renderer()->object().localPosition().y, l_rest - 0.25f);
    // Rising goes from level 1 past 0 to -1, and the sprite sits a quarter of a tile above its
    // rest height.
    l_hunter.raiseFromSink();
    EXPECT_EQ(l_hunter.sinkLevel(), -1);
    EXPECT_EQ(l_hunter.renderer()->object().localPosition().y, l_rest + 0.25f);
    // Counting from -1, three sinks lead to 0, 1 and 2, which the hunter survives. The fourth
    // kills.
    l_hunter.sink();
    l_hunter.sink();
    l_hunter.sink();
    EXPECT_EQ(l_hunter.sinkLevel(), 2);
    EXPECT_TRUE(l_hunter.active);
    l_hunter.sink();
    EXPECT_FALSE(l_hunter.active);
    EXPECT_FALSE(l_hunter.renderer()->enabled());
}

TEST_F(EntityBase, ASidewaysStepOffTheSandEndsTheSinking) {
    start({"P..",
           "###"});
    Player& l_hunter = hunter();
    l_hunter.sink();
    l_hunter.direction = Vec2::right();
    l_hunter.planMove();
    EXPECT_EQ(l_hunter.sinkLevel(), 0);
    l_hunter.sink();
    // A step of zero stands for staying in place, so the level from the sink before it is kept.
    l_hunter.step(Vec2::zero());
    EXPECT_EQ(l_hunter.sinkLevel(), 1) << "only a sideways step ends it";
}

TEST_F(EntityBase, FallingAndLanding) {
    start({"H.F.",
           "....",
           "P...",
           "####"});
    Player& l_hunter = hunter();
    Probe& l_block = entity(ENTITY, 2, 4);
    l_block.direction = Vec2::up();
    EXPECT_FALSE(l_block.fallCheck(true)) << "a rising entity does not fall";
    l_block.direction = Vec2::zero();
    EXPECT_TRUE(l_block.fallCheck(true));
    EXPECT_EQ(l_block.direction, Vec2::down());
    EXPECT_TRUE(l_block.falling);
    l_block.planMove();
    // The first plan went to (2, 3). Clearing here makes sure that the landing sound comes from
    // the step down to (2, 2).
    sim.clearSounds();
    l_block.planMove();
    EXPECT_EQ(l_block.position, (Vec2{2, 2}));
    EXPECT_TRUE(heard("Hunter/Land"));
    EXPECT_FALSE(l_block.fallCheck(true));
    EXPECT_FALSE(l_block.falling);

    // teleport() places the hunter in the ladder's cell of the entity layer, and the position is
    // set by hand so that both agree.
    map().teleport(ENTITY, l_hunter, {0, 4});
    l_hunter.position = {0, 4};
    EXPECT_FALSE(l_hunter.fallCheck(true)) << "the living hunter holds on to a ladder";
    l_hunter.active = false;
    EXPECT_TRUE(l_hunter.fallCheck(true)) << "the dead one does not";
}

TEST_F(EntityBase, TheHunterSwingsDoorsOpenAndShut) {
    // The door fills (2, 3) and the cell below it, where the hunter walks.
    start({"..D..",
           "P....",
           "#####"});
    Door& l_door = entity<Door>(PHYSICS, 2, 3);
    ASSERT_EQ(at(PHYSICS, 2, 2), &l_door);
    // Brings the hunter from (0, 2) to (1, 2), next to the door's lower cell, and waits until the
    // level is at rest.
    ASSERT_TRUE(sim.runScript("R"));
    sim.press('R');
    EXPECT_EQ(l_door.m_open, Vec2::right());
    EXPECT_EQ(hunter().position, (Vec2{2, 2}));
    EXPECT_TRUE(heard("Door/Open"));
    ASSERT_TRUE(sim.runUntilSettled());
    // The hunter leaves the doorway to the left while the door is open to the right.
    sim.press('L');
    EXPECT_TRUE(l_door.m_open.isZero()) << "walking back against its opening shuts it";
    EXPECT_TRUE(heard("Door/Close"));
    ASSERT_TRUE(sim.runScript("RR"));
    EXPECT_EQ(hunter().position, (Vec2{3, 2}));
    EXPECT_EQ(l_door.m_open, Vec2::right()) << "walking on through leaves it open";
}

TEST_F(EntityBase, LeavingADoorOpenToTheLeftRightwardsShutsIt) {
    std::string l_error;
    ASSERT_TRUE(sim.load(levelText({".....", ".....", "#####"}, "",
                                   {{1, {".", ".", "DoorOpenLeftMC"}}, {2, {".", ".", ".", ".", ".", ".", ".", "PlayerMC"}}}),
                         "door", &l_error))
        << l_error;
    ASSERT_TRUE(sim.runUntilSettled());
    Door& l_door = entity<Door>(PHYSICS, 2, 3);
    ASSERT_EQ(l_door.m_open, Vec2::left());
    // The eighth entity, index 7 = 1 * 5 + 2, is the hunter, so he starts in the lower cell of the
    // open door.
    ASSERT_EQ(hunter().position, (Vec2{2, 2}));
    sim.press('R');
    EXPECT_TRUE(l_door.m_open.isZero());
    EXPECT_TRUE(heard("Door/Close"));
    EXPECT_EQ(hunter().position, (Vec2{3, 2}));
}

TEST_F(EntityBase, FireSpreadsToWoodInTheNextCell) {
    start({"P.fo.",
           "#####"});
    Entity& l_fire = *at(PHYSICS, 2, 2);
    Entity& l_wood = *at(PHYSICS, 3, 2);
    l_fire.checkFireCollision({2, 2});
    EXPECT_FALSE(l_fire.isOnFire()) << "not itself";
    l_fire.checkFireCollision({3, 2});
    EXPECT_TRUE(l_wood.isOnFire());
    // Put out again, so that the last check can only fail through the floor tile.
    l_wood.setOnFire(false);
    Entity& l_floor = *at(PHYSICS, 3, 1);
    l_floor.checkFireCollision({3, 2});
    EXPECT_FALSE(l_wood.isOnFire()) << "stone does not burn";
}

TEST_F(EntityBase, EraseHidesTheSpriteAndFreesTheCell) {
    start({"P.x",
           "###"});
    Probe& l_tile = entity(PHYSICS, 2, 2);
    // The entity is taken out of its cell but not destroyed, which is why l_tile can still be read
    // below.
    l_tile.erase();
    EXPECT_FALSE(l_tile.active);
    EXPECT_TRUE(l_tile.erased);
    EXPECT_FALSE(l_tile.renderer()->isVisible());
    EXPECT_EQ(at(PHYSICS, 2, 2), nullptr);
}

TEST_F(EntityBase, CreaturesFaceTheirLookingWithReversedArt) {
    start({"P.c",
           "###"});
    auto& l_creature = entity<CreatureProbe>(ENTITY, 2, 2);
    l_creature.looking = Vec2::right();
    l_creature.render();
    EXPECT_EQ(l_creature.object().localScale().x, 1.0f);
    l_creature.m_reverseFlip = true;
    l_creature.render();
    EXPECT_EQ(l_creature.object().localScale().x, -1.0f);
    // Looking up has no sideways part, so the scale from the previous render must stay.
    l_creature.looking = Vec2::up();
    l_creature.render();
    EXPECT_EQ(l_creature.object().localScale().x, -1.0f) << "up keeps the facing";
}

} // namespace
} // namespace cv::test

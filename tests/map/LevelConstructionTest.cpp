/*
 * Checks how a level text becomes entities, layer cells, turn lists and scene objects, and how
 * objects made during play join them. Most tests draw a small level as rows of letters, load it
 * through the fixture and read the map's state back. Rows count from the top in the text but from
 * the bottom in the grid, so y is the level height minus the row index: with three rows, the top
 * one is y 3 and the last y 1. Being listed in m_entities, holding a cell and sitting in a turn
 * list are separate states, checked separately.
 */
#include "map/TurnFixture.h"

#include "entities/Door.h"
#include "entities/Missile.h"

namespace cv::test {
namespace {

constexpr int PHYSICS = MapController::PHYSICS_LAYER;
constexpr int ENTITY = MapController::ENTITY_LAYER;

class LevelConstruction : public TurnTest {
protected:
    std::vector<std::string> names(const std::vector<Entity*>& p_list) {
        std::vector<std::string> l_names;
        for (Entity* l_entity : p_list) l_names.push_back(l_entity->name());
        return l_names;
    }
};

TEST_F(LevelConstruction, BuildsLayerByLayerFromTheTopRowLeftToRight) {
    load({"M.#m",
          "#P.M",
          "####"});
    using Names = std::vector<std::string>;
    // The whole tile layer is built before the entity layer, so even the bottom wall precedes the
    // patroller in the top row. Inside a layer the order is reading order: (2,3), then (0,2), then
    // y 1 from x 0 to 3.
    EXPECT_EQ(names(map().m_entities),
              (Names{"WallMC[2,3]", "WallMC[0,2]", "WallMC[0,1]", "WallMC[1,1]", "WallMC[2,1]", "WallMC[3,1]",
                     "PatrolMC[0,3]", "PatrolMC[3,3]", "PlayerMC[1,2]", "PatrolMC[3,2]"}));
    EXPECT_EQ(names(map().enemyEntities), (Names{"PatrolMC[0,3]", "PatrolMC[3,3]", "PatrolMC[3,2]"}));
    EXPECT_TRUE(map().playerEntities.empty()) << "the hunter is in neither turn list";
    EXPECT_EQ(controller().player(), at(ENTITY, 1, 2));
    Names l_layerObjects;
    // The picture fills only the tile and entity layers, yet all six get a scene object.
    for (size_t i = 0; i < map().object().childCount(); ++i) l_layerObjects.push_back(map().object().child(i).name());
    EXPECT_EQ(l_layerObjects, (Names{"background", "tile", "entity", "playerMissile", "enemyMissile", "levelControl"}));
    // The letter m places PatrolMC%, and the percent sign ends up as a scale of -1 on x.
    Entity& l_mirrored = *at(ENTITY, 3, 3);
    EXPECT_EQ(l_mirrored.object().localScale().x, -1.0f);
    EXPECT_EQ(l_mirrored.object().parent()->name(), "entity");
}

TEST_F(LevelConstruction, TileIdMarkersMirrorTurnAndPickTheDoorAndSignTemplates) {
    // One row of tile ids, then the hunter's row.
    std::string l_text = levelText({".......", "P......"}, "",
                                   {{1, {"ProbeMC%", "ProbeMC++", "Probe%MC+", "DoorOpenLeftMC", "TutorialSignMC3", "NopeMC", ""}},
                                    {5, {".", ".", ".", ".", ".", ".", ".", "ProbeMC"}}});
    // The ids given for layer 1 replace the picture by index, so 0 to 6 fill the top row at y 2.
    // Id 7 of layer 5 lands on (0, 1). A "." keeps what the picture gave, while "" really is
    // written as an empty id.
    std::string l_error;
    ASSERT_TRUE(sim.load(l_text, "markers", &l_error)) << l_error;
    struct Case {
        int x;
        float scaleX;
        float rotation;
        int turns;
    };
    // A percent sign mirrors and each plus adds -90 degrees, wherever they stand in the id: two
    // pluses give -180 and two turns, and Probe%MC+ gives scale -1 with -90 and one turn.
    for (Case l_case : {Case{0, -1, 0, 0}, Case{1, 1, -180, 2}, Case{2, -1, -90, 1}}) {
        Probe& l_probe = entity(PHYSICS, static_cast<float>(l_case.x), 2);
        EXPECT_EQ(l_probe.object().localScale().x, l_case.scaleX) << l_case.x;
        EXPECT_EQ(l_probe.object().localRotation(), l_case.rotation) << l_case.x;
        EXPECT_EQ(l_probe.quarterTurns, l_case.turns) << l_case.x;
        // The probe starts with doorState (99, 99), so reading zero proves that applyTileMarkers
        // ran for an id that names no door.
        EXPECT_EQ(l_probe.doorState, Vec2::zero()) << l_case.x;
    }
    // The markers are gone from the name, even the one in the middle of the id.
    EXPECT_EQ(at(PHYSICS, 2, 2)->name(), "ProbeMC[2,2]");
    Door& l_door = entity<Door>(PHYSICS, 3, 2);
    EXPECT_EQ(l_door.name(), "DoorMC[3,2]");
    EXPECT_EQ(l_door.m_open, Vec2::left());
    EXPECT_EQ(l_door.id, PhysicsLayer::DOOR_OPEN_LEFT);
    EXPECT_EQ(at(PHYSICS, 4, 2)->name(), "SignMC[4,2]");
    EXPECT_EQ(at(PHYSICS, 5, 2), nullptr) << "an unknown template leaves the cell empty";
    EXPECT_EQ(at(PHYSICS, 6, 2), nullptr) << "so does the empty id";
    // The six are three probes, the door, the sign and the hunter.
    EXPECT_EQ(map().m_entities.size(), 6u) << "the level-control layer makes nothing";
    // Comparing the whole list also shows that the empty id is skipped without a warning.
    EXPECT_EQ(levelWarnings(), std::vector<std::string>{"No template Prefabs/tile/NopeMC for the cell at (5, 2); they stay empty"});
}

TEST_F(LevelConstruction, ScenerySpritesHangRightAndDownFromTheirCell) {
    std::vector<std::string> l_background(6 * 9, ".");
    l_background[5] = "BigMC";  // row 0, column 5: grid (5, 9)
    l_background[6] = "BareMC"; // grid (0, 8)
    std::string l_error;
    ASSERT_TRUE(sim.load(levelText(std::vector<std::string>(9, "......"), "", {{0, l_background}}), "scenery", &l_error))
        << l_error;
    SceneObject* l_big = map().object().find("background/BigMC");
    ASSERT_NE(l_big, nullptr);
    EXPECT_EQ(l_big->localPosition(), (Vec3{5, 9, 0}));
    // At 32 pixels to a cell the 96 by 64 sprite covers 3 by 2 cells. Keeping its top left cell on
    // (5, 9) moves the centre (3 - 1) / 2 = 1 to the right and (2 - 1) / 2 = 0.5 down.
    EXPECT_EQ(l_big->child(0).localPosition(), (Vec3{1, -0.5f, 0}));
    EXPECT_TRUE(sim.log().hasWarning("Background BareMC does not have a child renderer"));
    EXPECT_TRUE(map().m_entities.empty());
}

TEST_F(LevelConstruction, ASecondEntityForOneCellIsListedButNotEntered) {
    std::string l_error;
    // SunkenPlateMC sets forceLayer to 0, so although it is read from the entity layer it aims for
    // the physics cell (2, 1). The tile layer was built first, so the wall already holds that cell
    // and keeps it.
    ASSERT_TRUE(sim.load(levelText({"P.#"}, "", {{2, {".", ".", "SunkenPlateMC"}}}), "clash", &l_error)) << l_error;
    EXPECT_TRUE(sim.log().hasWarning("trying to put SunkenPlateMC[2,1] into (2, 1) but WallMC[2,1] already exists there."));
    EXPECT_EQ(at(PHYSICS, 2, 1)->name(), "WallMC[2,1]");
    EXPECT_EQ(map().m_entities.back()->name(), "SunkenPlateMC[2,1]");
}

TEST_F(LevelConstruction, TheCrossStaysOutOfTheMap) {
    load({"P+.",
          "###"});
    Entity& l_cross = *map().playerEntities.at(0);
    EXPECT_EQ(l_cross.name(), "CrossMC[1,2]");
    // The cross comes from the entity layer of the file but reports the physics layer, so that is
    // the layer whose cell must be empty. The allowed step to the right shows that it does not
    // block the hunter either.
    EXPECT_EQ(l_cross.layer, PHYSICS);
    EXPECT_EQ(at(PHYSICS, 1, 2), nullptr);
    EXPECT_TRUE(map().canMove(hunter(), Vec2::right()));
}

TEST_F(LevelConstruction, PathsGoToTheEntityAtTheirTarget) {
    std::string l_paths = R"("paths": [{"x": 1, "y": 0, "pts": [{"x": 1, "y": 0}, {"x": 3, "y": 1}]},
                                       {"x": 2, "y": 0, "pts": []}])";
    load({"PB..",
          "####"},
         l_paths);
    Probe& l_block = entity(ENTITY, 1, 2);
    // Path points are flipped like rows: in this level of two rows, file y 0 becomes 2 and file y
    // 1 becomes 1. The second path starts at (2, 2), where nothing stands, and only leaves a
    // warning.
    EXPECT_EQ(l_block.pathPoints, (std::vector<Vec2>{{1, 2}, {3, 1}}));
    EXPECT_TRUE(sim.log().hasWarning("No Path Character at (2, 2)"));
}

TEST_F(LevelConstruction, ConnectionsLinkOnceAndTakeTheSwitchOutOfTheMap) {
    // Two worked probes at (0, 2) and (1, 2) name one switch at (3, 2).
    std::string l_connections = R"("conn": [{"sx": 0, "sy": 0, "mx": 3, "my": 0}, {"sx": 1, "sy": 0, "mx": 3, "my": 0},
                                            {"sx": 5, "sy": 0, "mx": 4, "my": 0}])";
    // In a connection sx and sy name the worked thing, mx and my the switch. The third entry
    // points at the empty cell (5, 2), to show that its switch at (4, 2) is taken out all the
    // same.
    std::string l_error;
    ASSERT_TRUE(sim.load(levelText({"......", "P....."}, l_connections,
                                   {{1, {"ProbeMC", "ProbeMC", ".", "SwitchMC", "SwitchMC", "."}}}),
                         "switches", &l_error))
        << l_error;
    Probe& l_first = *dynamic_cast<Probe*>(map().m_entities.at(0));
    Probe& l_second = *dynamic_cast<Probe*>(map().m_entities.at(1));
    Entity* l_switch = map().m_entities.at(2);
    // Connections are handled in file order. The first one finds the switch, links it and clears
    // its cell, so the second finds nothing to link at (3, 2).
    ASSERT_EQ(l_first.switches.size(), 1u);
    EXPECT_EQ(l_first.switches[0].first, (Vec2{3, 2}));
    EXPECT_EQ(l_first.switches[0].second, l_switch);
    EXPECT_TRUE(l_second.switches.empty()) << "the switch had left the map";
    EXPECT_EQ(at(PHYSICS, 3, 2), nullptr);
    EXPECT_EQ(at(PHYSICS, 4, 2), nullptr) << "a switch without a worked thing still leaves the map";
    // Leaving the map clears the cell only: two probes, two switches and the hunter are still
    // listed.
    EXPECT_EQ(map().m_entities.size(), 5u);
}

TEST_F(LevelConstruction, EveryEntityPicksItsSpriteOnceAllExist) {
    load({"xx",
          "PB"});
    for (Entity* l_entity : map().m_entities) {
        // The cast passes over the hunter, which is no probe and keeps no count.
        if (auto* l_probe = dynamic_cast<Probe*>(l_entity)) {
            EXPECT_EQ(l_probe->configured, 1) << l_probe->name();
        }
    }
}

TEST_F(LevelConstruction, AnUndecodableLevelBuildsNothing) {
    const std::string BROKEN = R"({"level": {"width": 2, "height": 1}})";
    std::string l_expected;
    Level l_level;
    // Decoding directly first yields the expected message, so the test compares load() with the
    // decoder and does not fix the wording.
    ASSERT_FALSE(l_level.decode(BROKEN, &l_expected));
    std::string l_error;
    EXPECT_FALSE(sim.load(BROKEN, "broken", &l_error));
    EXPECT_EQ(l_error, l_expected);
    EXPECT_FALSE(sim.loaded());
    // Stepping must also work when no level is loaded.
    sim.frames(3);
}

TEST_F(LevelConstruction, SpawnedObjectsJoinTheTurnListsAtTheNextCollisionPass) {
    load({"P...",
          "####"});
    Entity* l_walker = map().createWalker({2, 2}, -1.0f);
    Entity* l_water = map().createHolyWater({3, 2}, 1.0f);
    ASSERT_TRUE(l_walker && l_water);
    EXPECT_EQ(l_walker->name(), "WalkerMC[2,2]");
    EXPECT_EQ(l_walker->object().parent()->name(), "entity");
    EXPECT_EQ(l_walker->looking, Vec2::left());
    EXPECT_EQ(at(ENTITY, 2, 2), l_walker);
    EXPECT_EQ(at(ENTITY, 3, 2), nullptr) << "holy water holds no cell";
    EXPECT_TRUE(map().enemyEntities.empty());
    EXPECT_TRUE(map().playerEntities.empty());
    EXPECT_EQ(map().m_entities.back(), l_water);
    // New objects wait in m_enemiesToAdd and m_playersToAdd, so the turn lists do not grow at the
    // moment of creation. One pass empties both queues, though it is given only the player list.
    map().entityCollisionCheck(map().playerEntities, false);
    EXPECT_EQ(map().enemyEntities, std::vector<Entity*>{l_walker});
    // The HolyWaterMC probe answers TurnList::None, so its place among the players comes from
    // createHolyWater and not from turnList().
    EXPECT_EQ(map().playerEntities, std::vector<Entity*>{l_water});
    EXPECT_TRUE(map().m_enemiesToAdd.empty());
    EXPECT_TRUE(map().m_playersToAdd.empty());
}

TEST_F(LevelConstruction, TheCollisionPassSkipsInactiveEntities) {
    load({"PMM",
          "###"});
    auto& l_first = *dynamic_cast<Probe*>(map().enemyEntities[0]);
    auto& l_second = *dynamic_cast<Probe*>(map().enemyEntities[1]);
    l_second.active = false;
    map().entityCollisionCheck(map().enemyEntities, false);
    EXPECT_EQ(l_first.collisions, 1);
    EXPECT_EQ(l_second.collisions, 0);
    int l_animated = l_second.animated;
    sim.frame();
    EXPECT_EQ(l_second.animated, l_animated + 1) << "the per-step update still reaches it";
}

TEST_F(LevelConstruction, AThrownStakeShowsTheThrowOnlyFromFirmGround) {
    load({"P.H..",
          "####."});
    Player& l_hunter = hunter();
    Entity* l_stake = map().createMissile(1, l_hunter.position, Vec2::right(), Entity::PLAYER);
    ASSERT_NE(l_stake, nullptr);
    EXPECT_EQ(l_stake->name(), "Stake");
    EXPECT_EQ(l_stake->team, Entity::PLAYER);
    EXPECT_EQ(l_stake->layer, MapController::PLAYER_MISSILE_LAYER);
    EXPECT_EQ(l_stake->looking, Vec2::right());
    EXPECT_EQ(l_stake->direction, Vec2::right());
    EXPECT_EQ(at(MapController::PLAYER_MISSILE_LAYER, 0, 2), l_stake);
    EXPECT_EQ(map().playerEntities.back(), l_stake);
    EXPECT_EQ(map().m_entities.back(), l_stake);
    // The shake follows the throw: 5 along x for a stake thrown to the right.
    EXPECT_EQ(controller().shakeOffset, (Vec2{5, 0}));
    SceneObject* l_effect = map().object().find("StakeThrowMC");
    ASSERT_NE(l_effect, nullptr);
    EXPECT_EQ(l_effect->worldPosition().xy(), l_hunter.effectTarget->worldPosition().xy());
    SceneObject* l_effectObject = l_effect;
    // The effect outlives 0.46 seconds and is gone after 0.01 more, which puts its lifetime
    // between 0.46 and 0.47.
    sim.engine().frame(0.46);
    EXPECT_TRUE(sim.engine().isAlive(l_effectObject));
    sim.engine().frame(0.01);
    EXPECT_FALSE(sim.engine().isAlive(l_effectObject));

    // From a ladder cell: no throw effect.
    map().teleport(ENTITY, l_hunter, {2, 2});
    // The map changes only its cells, so the position is set by hand to match. The wall at (2, 1)
    // would be firm ground, so it is the ladder in the hunter's own cell that rules out the
    // effect.
    l_hunter.position = {2, 2};
    ASSERT_NE(map().createMissile(1, l_hunter.position, Vec2::left(), Entity::PLAYER), nullptr);
    EXPECT_EQ(map().object().find("StakeThrowMC"), nullptr);

    // In mid-air: none either.
    map().teleport(ENTITY, l_hunter, {4, 2});
    // Below (4, 2) the picture has a gap at (4, 1), so nothing supports the hunter here.
    l_hunter.position = {4, 2};
    ASSERT_NE(map().createMissile(1, l_hunter.position, Vec2::left(), Entity::PLAYER), nullptr);
    EXPECT_EQ(map().object().find("StakeThrowMC"), nullptr);
}

TEST_F(LevelConstruction, FireballsGoToTheEnemySideAndOtherMissilesAreNotMade) {
    load({"P...",
          "####"});
    Entity* l_fireball = map().createMissile(1, {3, 2}, Vec2::left(), Entity::ENEMY);
    ASSERT_NE(l_fireball, nullptr);
    EXPECT_EQ(l_fireball->name(), "Fireball");
    EXPECT_EQ(l_fireball->team, Entity::ENEMY);
    EXPECT_EQ(at(MapController::ENEMY_MISSILE_LAYER, 3, 2), l_fireball);
    EXPECT_EQ(map().enemyEntities.back(), l_fireball);
    EXPECT_EQ(map().object().find("StakeThrowMC"), nullptr);
    EXPECT_TRUE(controller().shakeOffset.isZero());
    size_t l_count = map().m_entities.size();
    // Neither an unknown missile number nor a team of 0 makes anything, and the unchanged count
    // shows that no entity is left behind in the list.
    EXPECT_EQ(map().createMissile(2, {3, 2}, Vec2::left(), Entity::ENEMY), nullptr);
    EXPECT_EQ(map().createMissile(1, {3, 2}, Vec2::left(), 0), nullptr);
    EXPECT_EQ(map().m_entities.size(), l_count);
}

} // namespace
} // namespace cv::test

/*
 * Plays scripted turns on small drawn rooms, takes them back, and checks that the grid, the entity
 * lists, the sprites, the counters and the kill count return with them. A turn stores a point from
 * which the undo restores the level, so the tests play letters first and then either send Z
 * through the script or call the controller's undo themselves. After a direct undo they step the
 * frames by hand, which lets them look at the fades half way. Rooms are drawn with the top row
 * first, while cells count columns from 0 and rows from 1 at the bottom.
 */
#include "map/TurnFixture.h"

#include "progress/PlayerData.h"
#include "entities/Walker.h"
#include "map/UndoGhostPool.h"

#include <algorithm>
#include <random>

namespace cv::test {
namespace {

constexpr int PHYSICS = MapController::PHYSICS_LAYER;
constexpr int ENTITY = MapController::ENTITY_LAYER;

// The ASSERT macros in these helpers return from the helper alone, so a test carries on after a
// fatal failure in play() or undoAll().
class Undo : public TurnTest {
protected:
    // Plays p_letters one turn at a time; a death is revived when there is a turn to go back to.
    void play(const std::string& p_letters) {
        // One script per letter gives the loop a chance to notice a death after that very turn and
        // revive the hunter before the next letter.
        for (char l_letter : p_letters) {
            ASSERT_TRUE(sim.runScript(std::string(1, l_letter)));
            if (sim.failed()) {
                ASSERT_GT(sim.undoPoints(), 0) << "a death before any snapshot";
                ASSERT_TRUE(sim.runScript("V"));
            }
        }
    }
    // The loop ends when no points are left or a script fails, so it relies on Z using up a point.
    void undoAll() {
        while (sim.undoPoints() > 0) ASSERT_TRUE(sim.runScript("Z"));
    }
    // The kill count lives in the player's record, so it is added to the level dump here;
    // comparing two of these strings then covers both.
    std::string fullDump() {
        return dump() + "\nvampires " + std::to_string(sim.record().vampireKillCount);
    }
};

// A room with a little of everything the hunter can walk, push, climb, fall off and kill.
const std::vector<std::string> ROOM = {
    "#..........#",
    "#H....w..W.#",
    "#H__###.####",
    "#H.....C...#",
    "#H..P.D..w.#",
    "############",
};

TEST_F(Undo, RandomTurnsUndoneReturnTheLevelToItsStart) {
    // Fixed seeds make a failure repeatable: the standard fixes the numbers mt19937 yields, and
    // taking them modulo 6 avoids the distributions, whose results differ between libraries.
    for (unsigned l_seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(l_seed);
        start(ROOM);
        std::string l_start = fullDump();
        std::mt19937 l_random(l_seed);
        std::string l_letters;
        // T stands twice among the six letters, so about a third of the turns are throws.
        for (int i = 0; i < 25; ++i) l_letters += "LRUDTT"[l_random() % 6];
        play(l_letters);
        undoAll();
        // The comparison needs a level at rest, so whatever the last undo left moving is run to
        // its end first.
        ASSERT_TRUE(sim.runUntilSettled());
        EXPECT_EQ(fullDump(), l_start) << "after " << l_letters;
        // With no points left the script must still succeed, and the level must stay as it is.
        ASSERT_TRUE(sim.runScript("Z"));
        EXPECT_EQ(fullDump(), l_start) << "an undo with nothing left changes nothing";
    }
}

TEST_F(Undo, ThePushIsUndoneWithTheMove) {
    start({"PC..",
           "####"});
    Entity& l_crate = *at(ENTITY, 1, 2);
    // Two moves right push the crate from x 1 to 3 with the hunter behind it at 2; one undo must
    // give 2 and 1, not the start.
    play("RR");
    ASSERT_EQ(l_crate.position, (Vec2{3, 2}));
    ASSERT_TRUE(sim.runScript("Z"));
    EXPECT_EQ(l_crate.position, (Vec2{2, 2}));
    EXPECT_EQ(hunter().position, (Vec2{1, 2}));
    // The grid is checked as well as the positions, since an entity's own position and the cell
    // that refers to it are separate and must agree.
    EXPECT_EQ(at(ENTITY, 2, 2), &l_crate);
    EXPECT_EQ(at(ENTITY, 1, 2), &hunter());
    EXPECT_EQ(l_crate.object().worldPosition(), (Vec3{2, 2, 0})) << "the sprite snaps back";
    EXPECT_EQ(l_crate.renderer()->color.a, 1.0f) << "only what was dead fades back in";
}

TEST_F(Undo, EntitiesMadeAfterTheSnapshotFadeOutAndLeaveEveryList) {
    start({"P...",
           "####"});
    size_t l_before = map().m_entities.size();
    play("T");
    Entity* l_stake = map().m_entities.back();
    ASSERT_EQ(l_stake->name(), "Stake");
    Entity* l_walker = map().createWalker({3, 2}, 1.0f);
    map().entityCollisionCheck(map().enemyEntities, false);
    // This shows that the walker really is in the enemy list, so finding the list empty after the
    // undo proves something.
    ASSERT_EQ(map().enemyEntities.back(), l_walker);
    // The address is taken while the stake exists, because l_stake may not be followed once its
    // object is gone; isAlive is then asked about the address.
    SceneObject* l_stakeObject = &l_stake->object();
    controller().undo(false);
    EXPECT_EQ(map().m_entities.size(), l_before);
    // The hunter is not kept in playerEntities, so the list can be empty while he stands on the
    // map.
    EXPECT_TRUE(map().playerEntities.empty());
    EXPECT_TRUE(map().enemyEntities.empty());
    EXPECT_EQ(at(ENTITY, 3, 2), nullptr);
    // Fourteen frames stay short of the 0.6 s fade and the two after them pass it, so the object's
    // end is pinned between the two checks.
    sim.frames(14);
    EXPECT_TRUE(sim.engine().isAlive(l_stakeObject)) << "it fades for 0.6 s first";
    EXPECT_LT(l_stake->renderer()->color.a, 0.2f);
    sim.frames(2);
    EXPECT_FALSE(sim.engine().isAlive(l_stakeObject));
}

TEST_F(Undo, AKilledMonsterFadesBackInAndItsKillIsUncounted) {
    start({"P..W",
           "####"});
    // The reference is used after the kill and after the undo: a killed walker is switched off
    // rather than destroyed, and the same entity is switched on again.
    auto& l_walker = entity<Walker>(ENTITY, 3, 2);
    play("T");
    ASSERT_TRUE(sim.runUntilSettled());
    ASSERT_FALSE(l_walker.active);
    ASSERT_EQ(sim.record().vampireKillCount, 1);
    controller().undo(false);
    EXPECT_TRUE(l_walker.active);
    EXPECT_EQ(at(ENTITY, 3, 2), &l_walker);
    // It is back in its cell at once but starts fully transparent; the sixteen frames below bring
    // it to full opacity.
    EXPECT_EQ(l_walker.renderer()->color.a, 0.0f);
    EXPECT_EQ(sim.record().vampireKillCount, 0);
    sim.frames(16);
    EXPECT_EQ(l_walker.renderer()->color.a, 1.0f);
}

TEST_F(Undo, EveryVisibleEntityLeavesAFadingGhost) {
    start({"P.",
           "##"});
    play("R");
    // Noted before the undo, because the ghost must show what the hunter looked like then, not the
    // look he is given back.
    std::string l_hunterSprite = hunter().renderer()->sprite;
    controller().undo(false);
    const UndoGhostPool& l_ghosts = map().undoGhosts();
    size_t l_children = map().object().childCount();
    // The hunter and the two floor blocks make three.
    ASSERT_EQ(l_ghosts.fading(), 3) << "unchanged entities leave one too";
    const SpriteRenderer* l_hunterGhost = nullptr;
    // The hunter is already back at (0, 2), so a ghost at (1, 2) can only be the one left where he
    // stood before the undo.
    for (int i = 0; i < l_ghosts.fading(); ++i)
        if (l_ghosts.ghost(i).object().worldPosition().xy() == Vec2{1, 2}) l_hunterGhost = &l_ghosts.ghost(i);
    ASSERT_NE(l_hunterGhost, nullptr) << "where the sprite stood";
    EXPECT_EQ(l_hunterGhost->sprite, l_hunterSprite);
    EXPECT_EQ(l_hunterGhost->sortingOrder, hunter().renderer()->sortingOrder + 1);
    sim.frames(8);
    EXPECT_LT(l_hunterGhost->color.a, 0.5f);
    EXPECT_TRUE(l_hunterGhost->isVisible());
    sim.frames(8);
    EXPECT_EQ(l_ghosts.fading(), 0);
    EXPECT_FALSE(l_hunterGhost->isVisible());
    // A point made without a turn is enough for a second undo, which needs three ghosts again
    // while the first three lie idle.
    map().createUndoPoint();
    controller().undo(false);
    EXPECT_EQ(l_ghosts.fading(), 3);
    EXPECT_EQ(map().object().childCount(), l_children) << "the ghosts' objects are used again";
}

TEST_F(Undo, TheFirstUndoPutsTheCrossAndSwitchesBackIntoTheMap) {
    std::string l_connection = R"("conn": [{"sx": 0, "sy": 0, "mx": 2, "my": 0}])";
    std::string l_error;
    ASSERT_TRUE(sim.load(levelText({"...", "P+.", "###"}, l_connection, {{1, {"ProbeMC", ".", "SwitchMC"}}}), "cross",
                         &l_error))
        << l_error;
    ASSERT_TRUE(sim.runUntilSettled());
    Entity* l_cross = map().playerEntities.at(0);
    Entity* l_switch = map().m_entities.at(1);
    // Before the first undo the switch is in the entity list but not in this cell of the physics
    // layer; the undo is what puts it there.
    ASSERT_EQ(at(PHYSICS, 2, 3), nullptr);
    play("R");
    ASSERT_FALSE(l_cross->active) << "collected";
    controller().undo(false);
    EXPECT_EQ(at(PHYSICS, 1, 2), l_cross);
    EXPECT_EQ(at(PHYSICS, 2, 3), l_switch);
}

TEST_F(Undo, ARestoredDiverNeverTakesAnotherEntityOutOfTheMap) {
    start({"P.",
           "#.",
           "c.",
           "##"});
    auto& l_diver = entity<CreatureProbe>(ENTITY, 0, 2);
    // A diver snapshotted in the hunter's cell; the hunter comes first in the lists, so the undo
    // gives him the cell before the diver asks for it.
    l_diver.deathDiving = true;
    // The diver leaves its own cell before its position is changed, so the grid does not hold it
    // when the point is made, though its position names the hunter's cell.
    map().removeEntity(ENTITY, l_diver);
    l_diver.position = hunter().position;
    map().createUndoPoint();
    controller().undo(false);
    EXPECT_EQ(at(ENTITY, 0, 4), &hunter());
    // The names carry the cells where the entities started, hence [0,2] for a diver whose position
    // is now (0, 4).
    EXPECT_TRUE(sim.log().hasWarning("CreatureMC[0,2] dives through (0, 4), where PlayerMC[0,4] stands; PlayerMC[0,4] keeps the cell"));
}

TEST_F(Undo, ARestoredSinkLevelIsAtMostOne) {
    start({"P.",
           "##"});
    Meta l_meta = hunter().getMeta();
    // Levels outside 0 to 1 are brought to the nearer end: 2 becomes 1, which lowers the sprite by
    // 0.25, and -1 becomes 0.
    l_meta.sinkLevel = 2;
    hunter().applyMeta(l_meta);
    EXPECT_EQ(hunter().sinkLevel(), 1);
    EXPECT_EQ(hunter().renderer()->object().localPosition().y, -0.25f);
    l_meta.sinkLevel = -1;
    hunter().applyMeta(l_meta);
    EXPECT_EQ(hunter().sinkLevel(), 0);
}

TEST_F(Undo, TheWalkPhasesAndTurnCounterComeBack) {
    start({"P...",
           "####"});
    int l_frames = controller().turnFrames;
    play("RRR");
    // Without this check the test would also pass if the turns had left the counter alone.
    ASSERT_NE(controller().turnFrames, l_frames);
    undoAll();
    EXPECT_EQ(controller().turnFrames, l_frames);
    EXPECT_EQ(controller().playerWalkPhase, 0);
    EXPECT_EQ(controller().enemyWalkPhase, 0);
}

// A stake broken on a crate: once its breaking has played out, the next point sets it aside, out
// of the turn lists and the scene; undo puts it back exactly where it stood in both.
TEST_F(Undo, SpentStakesAreSetAsideUntilAnUndoGoesBackBeforeThem) {
    // Gathers the map's entity children in order, so comparing two results checks their places
    // among each other as well as their presence.
    auto l_entityChildren = [this] {
        std::vector<const SceneObject*> l_children;
        for (size_t i = 0; i < map().object().childCount(); ++i)
            if (map().object().child(i).getComponent<Entity>()) l_children.push_back(&map().object().child(i));
        return l_children;
    };
    // A stake whose breaking ends on an empty frame, as the game's does.
    content.write("animations/StakeMC.json", R"({"animations": [
        {"name": "IDLE", "loop": "LOOPTOSTART", "frameDatas": [{"sprite": "test/tile", "time": 0.1}]},
        {"name": "DEATH", "loop": "NOLOOP", "frameDatas": [{"sprite": "test/tile", "time": 0.1},
                                                           {"sprite": "test/empty", "time": 0.1}]}]})");
    content.write("templates/playerMissile/StakeMC.json", R"({"components": [{"type": "Missile"}], "children": [
        {"name": "sprite", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"},
                                          {"type": "SpriteAnimation", "assets": ["Animations/StakeMC"]}]}]})");
    start({"P.C",
           "###"});
    const std::string l_start = fullDump();
    play("T");
    sim.frames(30);
    // The point made by this second throw sets the first stake aside; the second stake breaks
    // afterwards and stays in the lists, hence a count of 1.
    play("T");
    sim.frames(30);
    EXPECT_EQ(map().retiredCount(), 1);
    const std::vector<Entity*> l_players = map().playerEntities;
    const std::vector<const SceneObject*> l_children = l_entityChildren();
    const std::string l_before = fullDump();

    play("TTT");
    sim.frames(30);
    // The three throws set aside the stakes spent before them, and this extra point takes the
    // rest, which makes five.
    map().createUndoPoint();
    EXPECT_EQ(map().retiredCount(), 5);
    // A stake set aside stays in m_entities, and from there an undo can still reach it; it leaves
    // playerEntities and the scene.
    Entity* l_stake = map().m_entities.back();
    ASSERT_EQ(l_stake->name(), "Stake");
    EXPECT_EQ(l_stake->object().parent(), nullptr) << "out of the scene walk";
    EXPECT_TRUE(std::none_of(map().playerEntities.begin(), map().playerEntities.end(),
                             [](const Entity* p_entity) { return p_entity->missile; }));

    // Four undos take back the extra point and the three throws, which leads to the moment when
    // l_before was noted.
    for (int i = 0; i < 4; ++i) controller().undo(false);
    sim.frames(30);
    EXPECT_EQ(map().retiredCount(), 1) << "the one spent before the point undone to stays aside";
    EXPECT_EQ(map().playerEntities, l_players);
    EXPECT_EQ(l_entityChildren(), l_children) << "back in its place among the map's children";
    EXPECT_EQ(fullDump(), l_before);
    undoAll();
    EXPECT_EQ(map().retiredCount(), 0);
    EXPECT_EQ(fullDump(), l_start);
}

TEST_F(Undo, AFullHistoryDropsItsOldestPointsWithOneWarning) {
    start({"P.......",
           "########"});
    play("R");
    // The limit is set from the size of the history after one move, so the test does not depend on
    // how many bytes a point takes.
    map().setUndoByteLimit(map().undoHistory().bytes() + 1);
    play("RRLLRR");
    int l_kept = sim.undoPoints();
    EXPECT_LT(l_kept, 7);
    EXPECT_GT(l_kept, 0);
    int l_warnings = 0;
    for (const std::string& l_line : sim.warnings())
        l_warnings += l_line.find("undo history is full") != std::string::npos ? 1 : 0;
    EXPECT_EQ(l_warnings, 1);
    // What is kept still goes back exactly: to where the hunter stood before the oldest kept move.
    const std::vector<float> BEFORE_EACH_MOVE = {0, 1, 2, 3, 2, 1, 2};
    undoAll();
    // Seven moves were played, so 7 - l_kept is the index of the oldest one kept. With two kept,
    // that is index 5, the sixth move, which began at x 1.
    EXPECT_EQ(hunter().position, (Vec2{BEFORE_EACH_MOVE[static_cast<size_t>(7 - l_kept)], 2}));
}

} // namespace
} // namespace cv::test

/*
 * Throws stakes in small levels drawn as rows of text and checks where a stake stops, which layer
 * holds it afterwards and which animation it shows. The FLIGHTS table holds the plain flights and
 * one test walks through it, while the other tests cover fire, doors, enemies, climbing and undo.
 * A test first builds its level with start, then sends keys through play or sim.press, and looks
 * the stake up only after the throw, because no Missile of the hunter's exists earlier. Tests that
 * need a moment in mid-flight step single frames instead of letting play run the turn.
 */
#include "PuzzleFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/Golem.h"
#include "entities/Missile.h"
#include "entities/Walker.h"

#include <cmath>

namespace cv::test {
namespace {

class StakeTest : public PuzzleTest {
protected:
    // Needs a throw to have happened. Tests keep the returned reference over later turns, so they
    // can check that a layer still holds this very object.
    Missile& stake() {
        Missile* l_stake = find<Missile>();
        EXPECT_NE(l_stake, nullptr);
        return *l_stake;
    }
    // No layer holds the stake any more.
    bool inNoLayer(const Entity& p_entity) {
        // Compares addresses over the entries of layers 0 to 3, so a stake left behind in an
        // unexpected cell is found too, which a look at its last cell alone would miss.
        for (int l_layer = 0; l_layer < 4; ++l_layer)
            for (const auto& [l_cell, l_occupant] : sim.map().layerCells(l_layer).entries())
                if (l_occupant == &p_entity) return false;
        return true;
    }
};

// Only Flying leaves the stake active. Pinned is inactive yet stays in the physics layer as a
// ladder, Broken leaves the layers and plays DEATH, and Gone is inactive without that animation.
enum class End { Pinned, Broken, Flying, Gone };

struct Flight {
    const char* name;
    std::vector<std::string> rows;
    std::string script;
    End end;
    int column, row;  // where the stake ends up
    // Here y points up, so {0, 1} is an upward flight, although rows count downwards from the top
    // line of the level.
    Vec2 looking;     // for stakes still flying
};

// The hunter 'P' faces right, 'q' left; digits are reflectors turned that many quarter turns.
const std::vector<Flight> FLIGHTS = {
    {"wall pins a peg", {"####", "#P.#", "####"}, "T", End::Pinned, 2, 1, {}},
    {"no-stake wall breaks it", {"####", "#P.N", "####"}, "T", End::Broken, 2, 1, {}},
    {"crate breaks it", {"#####", "#P.C#", "#####"}, "T", End::Broken, 2, 1, {}},
    {"leaving the level", {".P..", "####"}, "TL", End::Gone, 4, 0, {}},
    {"up-right turns a left flight up", {"#####", "#0.q#", "#####"}, "T", End::Flying, 1, 1, {0, 1}},
    {"up-right breaks a right flight", {"#####", "#P.0#", "#####"}, "T", End::Broken, 2, 1, {}},
    {"down-right turns a left flight down", {"#####", "#1.q#", "#####"}, "T", End::Flying, 1, 1, {0, -1}},
    {"down-right breaks a right flight", {"#####", "#P.1#", "#####"}, "T", End::Broken, 2, 1, {}},
    {"down-left turns a right flight down", {"#####", "#P.2#", "#####"}, "T", End::Flying, 3, 1, {0, -1}},
    {"down-left breaks a left flight", {"#####", "#2.q#", "#####"}, "T", End::Broken, 2, 1, {}},
    {"up-left turns a right flight up", {"#####", "#P.3#", "#####"}, "T", End::Flying, 3, 1, {0, 1}},
    {"up-left breaks a left flight", {"#####", "#3.q#", "#####"}, "T", End::Broken, 2, 1, {}},
    // Vertical arrivals: a first reflector sends the stake down or up into the second; the hunter
    // walks to and fro meanwhile.
    {"up-right turns a down flight right", {"#.P.2..#", "###.0..#", "########"}, "TLR", End::Flying, 5, 1, {1, 0}},
    {"up-left turns a down flight left", {"#.P.2..#", "###.3..#", "########"}, "TLR", End::Flying, 3, 1, {-1, 0}},
    {"down-right breaks a down flight", {"#.P.2..#", "###.1..#", "########"}, "TLR", End::Broken, 4, 0, {}},
    {"down-left breaks a down flight", {"#.P.2..#", "###.2..#", "########"}, "TLR", End::Broken, 4, 0, {}},
    {"down-right turns an up flight right", {"....1...", "#.P.3..#", "########"}, "TLR", End::Flying, 5, 0, {1, 0}},
    {"down-left turns an up flight left", {"....2...", "#.P.3..#", "########"}, "TLR", End::Flying, 3, 0, {-1, 0}},
    {"up-right breaks an up flight", {"....0...", "#.P.3..#", "########"}, "TLR", End::Broken, 4, 1, {}},
    {"up-left breaks an up flight", {"....3...", "#.P.3..#", "########"}, "TLR", End::Broken, 4, 1, {}},
};

// An unhindered stake ends the throwing turn two cells from the hunter and moves one cell in each
// later turn. In "up-right turns a down flight right" the hunter stands at column 2: T brings the
// stake to the reflector at (4, 0), L takes it down to (4, 1), and R carries it right to (5, 1).
TEST_F(StakeTest, FlightsEndAsTheTilesSay) {
    for (const Flight& l_case : FLIGHTS) {
        SCOPED_TRACE(l_case.name);
        start(l_case.rows);
        play(l_case.script);
        Missile& l_stake = stake();
        // A broken stake keeps the last cell it could enter: with the hunter at column 1 and the
        // wall at 3 it stays at 2. One that leaves a level four columns wide ends at column 4,
        // just outside.
        EXPECT_EQ(toText(l_stake.position), toText(cell(l_case.column, l_case.row)));
        switch (l_case.end) {
        case End::Pinned:
            EXPECT_FALSE(l_stake.active);
            EXPECT_EQ(l_stake.layer, PHYSICS);
            // The ladder id is what turns the peg into something the hunter can climb.
            EXPECT_EQ(l_stake.id, PhysicsLayer::LADDER);
            EXPECT_EQ(at(PHYSICS, l_case.column, l_case.row), &l_stake);
            EXPECT_EQ(animation(&l_stake), "PIN");
            EXPECT_TRUE(heard("Stake/Pin"));
            break;
        case End::Broken:
            EXPECT_FALSE(l_stake.active);
            EXPECT_TRUE(inNoLayer(l_stake));
            EXPECT_EQ(animation(&l_stake), "DEATH");
            EXPECT_TRUE(heard("Stake/Death"));
            break;
        case End::Flying:
            EXPECT_TRUE(l_stake.active);
            EXPECT_EQ(toText(l_stake.looking), toText(l_case.looking));
            // A reflector shares its cell with the stake, so the stake is looked up in its own
            // layer and not in PHYSICS.
            EXPECT_EQ(at(STAKES, l_case.column, l_case.row), &l_stake);
            EXPECT_TRUE(heard("reflector"));
            break;
        case End::Gone:
            EXPECT_FALSE(l_stake.active);
            // This is what tells leaving the level from breaking, as both end inactive.
            EXPECT_NE(animation(&l_stake), "DEATH");
            break;
        }
    }
}

TEST_F(StakeTest, ReflectionTurnsTheSpriteAndShowsAnEffectThatGoes) {
    start({"#####", "#0.q#", "#####"});
    SceneObject* l_layer = at(PHYSICS, 1, 1)->object().parent();
    // Effects are counted among the siblings of the reflector's object, by name. A match adds one,
    // since the comparison converts to 1 or 0.
    auto l_effects = [&] {
        int l_count = 0;
        for (size_t i = 0; i < l_layer->childCount(); ++i) l_count += l_layer->child(i).name() == "effect";
        return l_count;
    };
    sim.press('T');
    Missile& l_stake = stake();
    // Stops at the first frame in which the stake is in the reflector's cell, so the effect is
    // counted before it goes. The limit of 20 frames keeps a stake that never arrives from hanging
    // the test.
    for (int i = 0; i < 20 && l_stake.position != cell(1, 1); ++i) sim.frame();
    EXPECT_EQ(l_stake.rotation(), 90.0f);
    EXPECT_FALSE(l_stake.flipX());
    EXPECT_EQ(l_effects(), 1);
    sim.frames(10);
    EXPECT_EQ(l_effects(), 0);
}

TEST_F(StakeTest, AReflectorShowsItsArtTurnedByItsQuarterTurns) {
    start({"#0123P#", "#######"});
    // A quarter turn is clockwise while the angle counts the other way, so one turn shows as 270
    // degrees and three as 90.
    const float EXPECTED[] = {0.0f, 270.0f, 180.0f, 90.0f};
    for (int i = 0; i < 4; ++i) {
        Entity* l_reflector = at(PHYSICS, i + 1, 0);
        ASSERT_NE(l_reflector, nullptr);
        // Adding two full circles first keeps fmod from returning a negative angle: -90 becomes
        // 630 and then 270.
        float l_shown = std::fmod(l_reflector->renderer()->object().worldRotation() + 720.0f, 360.0f);
        EXPECT_NEAR(l_shown, EXPECTED[i], 1e-3) << i;
        EXPECT_EQ(l_reflector->id, PhysicsLayer::REFLECTOR | PhysicsLayer::NO_COLLISION);
    }
}

TEST_F(StakeTest, AWallRightInFrontPinsInTheHuntersOwnCellAndHeCanClimbIt) {
    start({"....", "#P#.", "####"});
    sim.press('T');
    Missile& l_stake = stake();
    // The wall at column 2 leaves no free cell ahead, so the peg goes into column 1. This is
    // checked right after the press, while the shake is still counting.
    EXPECT_EQ(at(PHYSICS, 1, 1), &l_stake);
    EXPECT_GT(hunter().stakeShake, 0);
    EXPECT_LE(hunter().stakeShake, Player::STAKE_SHAKE_DELAY);
    play("U");
    EXPECT_EQ(toText(hunter().position), toText(cell(1, 0)));
}

TEST_F(StakeTest, AClosedDoorBreaksItAQuarterTileIntoTheDoor) {
    start({"#..D#", "#P..#", "#####"});
    play("T");
    Missile& l_stake = stake();
    EXPECT_FALSE(l_stake.active);
    EXPECT_EQ(animation(&l_stake), "DEATH");
    // The drawn object is measured here, not the logical position: 2.25 is column 2 plus a quarter
    // tile. The door letter stands in the row above the flight, yet the door stops the stake here.
    EXPECT_FLOAT_EQ(l_stake.object().worldPosition().x, 2.25f);
}

TEST_F(StakeTest, FireSetsItAlightAndItSpreadsToTheWoodItPinsIn) {
    start({"#####", "#Pfk#", "#####"});
    sim.press('T');
    // Three frames catch the stake burning before it pins. Once play has finished the flight, the
    // PIN animation has replaced the fire, but the wood at column 3 burns.
    sim.frames(3);
    Missile& l_stake = stake();
    EXPECT_TRUE(l_stake.isOnFire());
    EXPECT_EQ(animation(&l_stake), "fire");
    play("");
    EXPECT_TRUE(at(PHYSICS, 3, 1)->isOnFire());
    EXPECT_EQ(animation(&l_stake), "PIN");
}

TEST_F(StakeTest, ABurningStakeRestartsItsFireEveryTurnItFlies) {
    start({"#########", "#.Pf....#", "#########"});
    sim.press('T');
    Missile& l_stake = stake();
    int l_fireStarts = 0;
    // The listener can only be added after the press, when the stake exists. Starts of other
    // animations add nothing, and the corridor is long enough that the stake is still flying after
    // three turns, at column 6.
    l_stake.animator()->OnStartAnimation.add([&](SpriteAnimation& p_animator, const SpriteAnimationData*) {
        l_fireStarts += p_animator.currentAnimationName() == "fire";
    });
    play("LR");  // the reload turn and two more
    EXPECT_TRUE(l_stake.isOnFire());
    EXPECT_EQ(l_fireStarts, 3);
}

TEST_F(StakeTest, AFireballFlyingIntoAStakesCellSetsItAlight) {
    // The block fires in the third enemy turn, when the stake has just reached the cell before it.
    start({"########", "#.P...<#", "########"});
    play("TL");
    Missile& l_stake = stake();
    // The second Missile is the fireball. The position check below makes sure that the one looked
    // up is the stake, which went to column 4 with T and to 5 with L.
    ASSERT_EQ(count<Missile>(), 2);
    EXPECT_EQ(toText(l_stake.position), toText(cell(5, 1)));
    EXPECT_TRUE(l_stake.active);
    EXPECT_TRUE(l_stake.isOnFire());
}

TEST_F(StakeTest, AStakeSentBackThroughTheHuntersCellPassesHimUnharmed) {
    // Three reflectors send the stake right, up, left and down into the cell the hunter returns to.
    start({"#######", "#1.2..#", "#P.3..#", "#######"});
    // The stake goes from (3, 2) up to (3, 1), left through (2, 1) to (1, 1) and down to (1, 2).
    // The hunter steps between columns 2 and 1 meanwhile and is back at column 1 for the last
    // turn.
    play("TRLRL");
    Missile& l_stake = stake();
    EXPECT_EQ(toText(l_stake.position), toText(hunter().position));
    EXPECT_TRUE(l_stake.active);
    EXPECT_TRUE(hunter().active);
    EXPECT_FALSE(sim.failed());
}

TEST_F(StakeTest, AGolemBreaksItUnharmed) {
    start({"#####", "#P.O#", "#####"});
    play("T");
    EXPECT_EQ(animation(&stake()), "DEATH");
    EXPECT_TRUE(find<Golem>()->active);
}

TEST_F(StakeTest, AKilledVampireCountsAndUndoRevivesItAndTakesTheCountBack) {
    start({"######", "#P..w#", "######"});
    play("T");
    // The reference stays in use after the undo, which must revive this same object at its
    // starting column 4 and not create another.
    Walker& l_vampire = *find<Walker>();
    EXPECT_FALSE(l_vampire.active);
    EXPECT_EQ(animation(&l_vampire), "DEATH");
    EXPECT_TRUE(heard("Vampire/Death"));
    EXPECT_EQ(vampireKills(), 1);
    EXPECT_EQ(at(ENTITIES, 3, 1), nullptr);

    play("Z");
    sim.frames(20);
    EXPECT_TRUE(l_vampire.active);
    EXPECT_EQ(at(ENTITIES, 4, 1), &l_vampire);
    EXPECT_EQ(vampireKills(), 0);
    EXPECT_EQ(count<Missile>(), 0);
}

TEST_F(StakeTest, UndoKeepsAPegPinnedBeforeTheSnapshotAndRemovesOneThrownAfterIt) {
    start({"#####", "#.P.#", "#####"});
    play("TL");
    Missile& l_stake = stake();
    // The first undo takes back only the step left, and the peg was already there before that
    // step. It comes back as PINNED, without playing PIN again. The second undo takes back the
    // throw itself.
    play("Z");
    EXPECT_EQ(at(PHYSICS, 3, 1), &l_stake);
    EXPECT_EQ(l_stake.id, PhysicsLayer::LADDER);
    EXPECT_EQ(animation(&l_stake), "PINNED");
    play("Z");
    // The extra frames let the removed stake disappear before the Missiles are counted.
    sim.frames(20);
    EXPECT_EQ(count<Missile>(), 0);
    EXPECT_EQ(at(PHYSICS, 3, 1), nullptr);
}

} // namespace
} // namespace cv::test

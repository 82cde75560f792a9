/*
 * Plays short levels for the werewolf, zombie, acid walker and golem and checks their movement,
 * death and undo. Most tests let play() finish whole turns and then compare grid cells, clips and
 * sounds. The werewolf tests that look inside a turn press one key and stop at ENEMY_MOVE, where
 * the grid position has already changed while the drawn object still has its way to go. References
 * to monsters and tiles are taken before the moves, since a dead monster or melted tile can no
 * longer be looked up in the map.
 */
#include "PuzzleFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/AcidTile.h"
#include "entities/AcidWalker.h"
#include "entities/FastWalker.h"
#include "entities/Golem.h"
#include "entities/Missile.h"
#include "entities/ReWalker.h"

namespace cv::test {
namespace {

// Adds stopping in the middle of a turn to the whole-turn play() of the base class.
class MonsterTest : public PuzzleTest {
protected:
    // Runs frames until the state machine enters p_state (at most a turn's worth).
    void runUntil(GameStateDefinition p_state) {
        // Runs no frame if the state is already reached. The limit of 20 keeps a state that never
        // comes from hanging the test; the assert then reports it, but returns only from this
        // helper.
        for (int i = 0; i < 20 && sim.state() != p_state; ++i) sim.frame();
        ASSERT_EQ(sim.state(), p_state);
    }
};

// ---- werewolf ----------------------------------------------------------------------------------

TEST_F(MonsterTest, AWerewolfTwoTilesFromAWallStepsThenTurnsAndShowsTheTurnOnlyAtTheEnd) {
    // The wolf stands at column 4 with the wall at column 6. It has room for one of its two tiles,
    // so it stops at 5 and turns to look left.
    start({"#######", "#P..E.#", "#######"});
    FastWalker& l_wolf = *find<FastWalker>();
    sim.press('R');
    runUntil(GameStateDefinition::ENEMY_MOVE);
    EXPECT_EQ(toText(l_wolf.position), toText(cell(5, 1)));
    EXPECT_EQ(toText(l_wolf.looking), toText(Vec2::left()));
    EXPECT_EQ(l_wolf.object().localScale().x, -1.0f);  // still drawn facing right
    sim.frame();
    EXPECT_NEAR(l_wolf.object().worldPosition().x, 4.0f + 1.0f / 3.0f, 1e-5);  // one tile: a third per step
    // An empty script presses nothing and lets the turn already under way run out.
    play("");
    EXPECT_EQ(l_wolf.object().localScale().x, 1.0f);
    EXPECT_EQ(at(ENTITIES, 5, 1), &l_wolf);
}

TEST_F(MonsterTest, AWerewolfFacingAWallTurnsAtOnceAndWalksBack) {
    // The wall at column 6 is right in front of the wolf, so the turn comes first and the step
    // leads back from 5 to 4.
    start({"#######", "#P...E#", "#######"});
    FastWalker& l_wolf = *find<FastWalker>();
    sim.press('R');
    runUntil(GameStateDefinition::ENEMY_MOVE);
    EXPECT_EQ(toText(l_wolf.position), toText(cell(4, 1)));
    EXPECT_EQ(l_wolf.object().localScale().x, 1.0f);  // the sprite turned before it walked
}

TEST_F(MonsterTest, AWerewolfCoversTwoTilesInTheThreeStepsOfOne) {
    start({"########", "#P.E...#", "########"});
    FastWalker& l_wolf = *find<FastWalker>();
    sim.press('R');
    runUntil(GameStateDefinition::ENEMY_MOVE);
    EXPECT_EQ(toText(l_wolf.position), toText(cell(5, 1)));
    sim.frame();
    // Two tiles in three steps make two thirds of a tile per step: 3.67 after the first, 5 after
    // the third.
    EXPECT_NEAR(l_wolf.object().worldPosition().x, 3.0f + 2.0f / 3.0f, 1e-5);
    sim.frames(2);
    EXPECT_FLOAT_EQ(l_wolf.object().worldPosition().x, 5.0f);
}

TEST_F(MonsterTest, AWerewolfWhoseFirstStepEndsOverAGapTakesNoSecond) {
    // The only hole in the floor is at (4, 2), below the first cell the wolf enters.
    start({"#######", "#P.E..#", "####.##", "#######"});
    FastWalker& l_wolf = *find<FastWalker>();
    play("R");
    EXPECT_EQ(toText(l_wolf.position), toText(cell(4, 1)));
    // The wolf spends its next turn falling one row through the hole.
    play("L");
    EXPECT_EQ(toText(l_wolf.position), toText(cell(4, 2)));
}

TEST_F(MonsterTest, AWerewolfThatStepsOntoAStakeDiesBeforeItsSecondStep) {
    start({"#######", "#P.e..#", "#######"});
    FastWalker& l_wolf = *find<FastWalker>();
    // The wolf walks left from column 3 and meets the stake at column 2. A second step would have
    // taken it to the hunter's cell at column 1.
    play("T");
    EXPECT_FALSE(l_wolf.active);
    EXPECT_EQ(toText(l_wolf.position), toText(cell(2, 1)));
    EXPECT_TRUE(hunter().active);
    EXPECT_TRUE(heard("Werewolf/Death"));
    // The after-images are objects of their own, so they must be switched off along with the wolf.
    for (SceneObject* l_ghost : l_wolf.m_ghosts) EXPECT_FALSE(l_ghost->activeSelf());
}

TEST_F(MonsterTest, AfterImagesFadeAlongTheTrailAndStayInTheWorld) {
    start({"#######", "#P..E.#", "#######"});
    FastWalker& l_wolf = *find<FastWalker>();
    ASSERT_EQ(l_wolf.m_ghosts.size(), 3u);
    const float ALPHAS[] = {0.75f, 0.5f, 0.25f};
    for (size_t i = 0; i < 3; ++i) {
        auto l_renderer = l_wolf.m_ghosts[i]->getComponent<SpriteRenderer>();
        EXPECT_FLOAT_EQ(l_renderer->color.a, ALPHAS[i]);
        // The orders run 203, 202, 201, so the wolf at 204 is drawn over its images and a fresher
        // image over an older one.
        EXPECT_EQ(l_renderer->sortingOrder, 203 - static_cast<int>(i));
        // The images hang beside the wolf and not below it; as its children they would move along
        // with it instead of staying behind on the trail.
        EXPECT_EQ(l_wolf.m_ghosts[i]->parent(), l_wolf.object().parent());
    }
    EXPECT_EQ(l_wolf.renderer()->sortingOrder, 204);
}

TEST_F(MonsterTest, UndoPutsAWerewolfBackBetweenTurns) {
    start({"#########", "#P.....E#", "#########"});
    FastWalker& l_wolf = *find<FastWalker>();
    play("R");
    play("Z");
    EXPECT_EQ(toText(l_wolf.position), toText(cell(7, 1)));
    // Steps and the previous position and look must be reset too, or the next turn would start
    // from a move that was undone.
    EXPECT_EQ(l_wolf.steps, 0);
    EXPECT_EQ(toText(l_wolf.previousPosition), toText(cell(7, 1)));
    EXPECT_EQ(toText(l_wolf.previousLooking), toText(l_wolf.looking));
}

// ---- zombie ------------------------------------------------------------------------------------

// The hunter throws at a zombie walking toward him; the stake kills it at (4, 1) in his reload move.
const std::vector<std::string> ZOMBIE_LEVEL = {"########", "#.P..z.#", "########"};

TEST_F(MonsterTest, AZombieKilledInTheHuntersMoveRisesThreeEnemyTurnsLater) {
    start(ZOMBIE_LEVEL);
    ReWalker& l_zombie = *find<ReWalker>();
    play("T");
    // A dead zombie stays active, unlike a dead werewolf; only its absence from the entity layer
    // shows that it is down.
    EXPECT_TRUE(l_zombie.active);
    EXPECT_EQ(l_zombie.m_deadCount, 3);
    EXPECT_EQ(at(ENTITIES, 4, 1), nullptr);
    EXPECT_TRUE(heard("Zombie/Death"));
    // Two turns take the count from 3 to 1, and the clip shown is the one with the remaining count
    // in its name. The third turn brings it to 0 and the zombie rises.
    play("LR");
    EXPECT_EQ(at(ENTITIES, 4, 1), nullptr);
    EXPECT_EQ(animation(&l_zombie), "REANIMATE_1");
    EXPECT_FALSE(heard("Zombie/Rise"));
    play("L");
    EXPECT_EQ(at(ENTITIES, 4, 1), &l_zombie);
    EXPECT_EQ(l_zombie.m_deadCount, 0);
    EXPECT_TRUE(heard("Zombie/Rise"));
}

TEST_F(MonsterTest, AZombieWaitsWhileItsCellIsTaken) {
    start(ZOMBIE_LEVEL);
    ReWalker& l_zombie = *find<ReWalker>();
    // The throw leaves the count at 3 and the two steps bring it to 1, just as the hunter reaches
    // column 4.
    play("TRR");  // the hunter walks through and stands in the zombie's cell
    EXPECT_EQ(at(ENTITIES, 4, 1), &hunter());
    play("T");  // a throw and its reload: two turns standing there
    EXPECT_FALSE(heard("Zombie/Rise"));
    // The count holds at 1 while the cell is taken, so the zombie rises in the first turn after it
    // is freed.
    EXPECT_EQ(l_zombie.m_deadCount, 1);
    play("L");
    EXPECT_EQ(at(ENTITIES, 4, 1), &l_zombie);
    EXPECT_TRUE(heard("Zombie/Rise"));
}

TEST_F(MonsterTest, UndoToATurnWhenTheZombieLayDeadKeepsItOutOfTheMapAndOnSchedule) {
    start(ZOMBIE_LEVEL);
    ReWalker& l_zombie = *find<ReWalker>();
    play("TLR");
    play("Z");
    // The count stood at 3 after T, 2 after L and 1 after R; undoing R must give 2, with two turns
    // still to wait.
    EXPECT_EQ(l_zombie.m_deadCount, 2);
    EXPECT_EQ(at(ENTITIES, 4, 1), nullptr);
    play("R");
    EXPECT_EQ(at(ENTITIES, 4, 1), nullptr);
    play("L");
    EXPECT_EQ(at(ENTITIES, 4, 1), &l_zombie);
}

// ---- acid walker -------------------------------------------------------------------------------

const std::vector<std::string> ACID_LEVEL = {"#.P..a.#", "########", "#......#", "########"};

TEST_F(MonsterTest, AnAcidWalkerMeltsTheTileUnderItAndTheHunterFallsThroughTheHole) {
    start(ACID_LEVEL);
    AcidWalker& l_walker = *find<AcidWalker>();
    // Kept from before the throw, because the map returns null for this cell once the tile has
    // melted.
    Entity* l_tile = at(PHYSICS, 4, 1);
    play("T");
    EXPECT_FALSE(l_walker.active);
    EXPECT_TRUE(heard("AcidWalker/Death"));
    EXPECT_TRUE(l_tile->erased);
    EXPECT_EQ(at(PHYSICS, 4, 1), nullptr);
    ASSERT_NE(l_walker.m_acidTile, nullptr);
    EXPECT_FLOAT_EQ(l_walker.m_acidTile->worldPosition().x, 4.0f);
    auto& l_acid = *l_walker.m_acidTile->getComponent<AcidTile>();
    // The walls at columns 3 and 5 keep their edges. Above and below the hole is open space, so
    // those two edges are hidden.
    EXPECT_FALSE(l_acid.topTile->activeSelf());
    EXPECT_FALSE(l_acid.bottomTile->activeSelf());
    EXPECT_TRUE(l_acid.leftTile->activeSelf());
    EXPECT_TRUE(l_acid.rightTile->activeSelf());

    // Two steps take the hunter from column 2 to 4, where the floor is gone, and he drops to row
    // 2.
    play("RR");
    EXPECT_EQ(toText(hunter().position), toText(cell(4, 2)));
}

TEST_F(MonsterTest, UndoRestoresTheMeltedTileAndRemovesTheAcid) {
    start(ACID_LEVEL);
    AcidWalker& l_walker = *find<AcidWalker>();
    Entity* l_tile = at(PHYSICS, 4, 1);
    play("T");
    play("Z");
    // Gives the undo two frames to take effect on the objects before they are checked.
    sim.frames(2);
    EXPECT_TRUE(l_walker.active);
    EXPECT_EQ(l_walker.m_acidTile, nullptr);
    EXPECT_FALSE(l_tile->erased);
    // The very same tile object must return to the map, not a new one made in its place.
    EXPECT_EQ(at(PHYSICS, 4, 1), l_tile);
    EXPECT_TRUE(l_tile->renderer()->isVisible());
}

// ---- golem -------------------------------------------------------------------------------------

TEST_F(MonsterTest, AGolemMovesOnlyWhileTheHuntersBackIsTurned) {
    start({"########", "#.P.O..#", "########"});
    Golem& l_golem = *find<Golem>();
    // The hunter at column 2 starts out looking right, towards the golem at column 4.
    EXPECT_TRUE(l_golem.watched());
    EXPECT_EQ(animation(&l_golem), "blink");
    // Walking left turns his back, and the golem moves one tile, away from him. Walking right
    // makes him look again, and it stays where it is.
    play("L");
    EXPECT_EQ(toText(l_golem.position), toText(cell(5, 1)));
    EXPECT_EQ(animation(&l_golem), "idle");
    play("R");
    EXPECT_EQ(toText(l_golem.position), toText(cell(5, 1)));
    EXPECT_EQ(animation(&l_golem), "blink");
}

} // namespace
} // namespace cv::test

/*
 * Plays short text levels that check crates, the swap statue, holy water and the vampire spawner,
 * above all where they meet in one cell. Moves go in as letters: R and L step, T throws a stake
 * and Z undoes a turn. The tests then compare an object's own position with what the map's layers
 * hold, since the two can differ: during a swap the cells change first, and holy water has a
 * position but no cell. Cells are counted from the top left, with y growing downwards.
 */
#include "PuzzleFixture.h"

#include "entities/Crate.h"
#include "entities/Door.h"
#include "entities/HolyWater.h"
#include "entities/Missile.h"
#include "entities/SpawnWalker.h"
#include "entities/Walker.h"

namespace cv::test {
namespace {

class CrateWaterSpawnerTest : public PuzzleTest {
protected:
    // Searches the whole entity layer for this object by address. Looking only at the cell of its
    // position would miss an entry left behind somewhere else.
    bool holdsACell(const Entity& p_entity) {
        for (const auto& [l_cell, l_occupant] : sim.map().layerCells(ENTITIES).entries())
            if (l_occupant == &p_entity) return true;
        return false;
    }
};

// ---- crates ------------------------------------------------------------------------------------

TEST_F(CrateWaterSpawnerTest, ACratePushedOverAnEdgeFallsATilePerTurnAndLands) {
    // Column 3 is a shaft two tiles deep. The push puts the crate over it at (3, 0), and the next
    // two turns bring it to (3, 1) and (3, 2), where the landing sound is heard for the first
    // time.
    start({"#PC....#", "###.####", "###.####", "########"});
    Crate& l_crate = *find<Crate>();
    play("R");
    EXPECT_EQ(toText(l_crate.position), toText(cell(3, 0)));
    EXPECT_TRUE(heard("Crate/Move"));
    play("L");
    EXPECT_EQ(toText(l_crate.position), toText(cell(3, 1)));
    EXPECT_FALSE(heard("Hunter/Land"));
    play("R");
    EXPECT_EQ(toText(l_crate.position), toText(cell(3, 2)));
    EXPECT_TRUE(heard("Hunter/Land"));
    EXPECT_EQ(at(ENTITIES, 3, 2), &l_crate);
    // Three undos take back the push and both turns of falling, so crate and hunter stand at their
    // starting cells.
    play("ZZZ");
    EXPECT_EQ(at(ENTITIES, 2, 0), &l_crate);
    EXPECT_EQ(at(ENTITIES, 1, 0), &hunter());
}

TEST_F(CrateWaterSpawnerTest, ACratePushedIntoAFireballBreaksIt) {
    start({"#########", "#P.C...<#", "#########"});
    // The block fires on the third turn, and after the fifth the fireball is at x 4, right beside
    // the crate at x 3. The hunter stands at x 2, ready to push.
    play("RLRLR");
    Missile& l_fireball = *find<Missile>();
    EXPECT_EQ(toText(l_fireball.position), toText(cell(4, 1)));
    play("R");
    EXPECT_EQ(toText(find<Crate>()->position), toText(cell(4, 1)));
    EXPECT_FALSE(l_fireball.active);
    EXPECT_EQ(animation(&l_fireball), "DEATH");
}

TEST_F(CrateWaterSpawnerTest, ACrateCarriesTheHunterWhoWalksOntoIt) {
    start({"#P...#", "##C..#", "######"});
    play("R");
    EXPECT_EQ(toText(hunter().position), toText(cell(2, 0)));
    play("R");  // off the crate's top: nothing below any more
    EXPECT_EQ(toText(hunter().position), toText(cell(3, 1)));
}

// The second crate at (4, 1) is just past the door's column and blocks its swing. The push is then
// refused as a whole: hunter and crate stay, the door remains shut and no undo point is made.
TEST_F(CrateWaterSpawnerTest, ACrateCannotSwingADoorOpenIntoSomething) {
    start({"#..D...#", "#PC.C..#", "########"});
    play("R");
    EXPECT_EQ(toText(hunter().position), toText(cell(1, 1)));
    EXPECT_EQ(at(ENTITIES, 2, 1), find<Crate>());
    EXPECT_TRUE(find<Door>()->m_open.isZero());
    EXPECT_EQ(sim.undoPoints(), 0);
}

// ---- swap statue -------------------------------------------------------------------------------

TEST_F(CrateWaterSpawnerTest, AStakeOnTheStatueSwapsItWithTheHunterWhenItsBreakEnds) {
    start({"#......#", "#.P.Q..#", "########"});
    Crate& l_statue = *find<Crate>();
    ASSERT_TRUE(l_statue.m_isSwapStatue);
    EXPECT_EQ(animation(&l_statue), "idle");
    sim.press('T');
    // The stake needs some frames to reach the statue. Input is stopped when it hits, which marks
    // the start of the swap; the limit of 30 keeps a miss from looping forever.
    for (int i = 0; i < 30 && !sim.controller().m_stopInput; ++i) sim.frame();
    ASSERT_TRUE(sim.controller().m_stopInput);
    // The map trades the cells at once; the positions follow when "break" ends.
    EXPECT_EQ(at(ENTITIES, 4, 1), &hunter());
    EXPECT_EQ(at(ENTITIES, 2, 1), &l_statue);
    EXPECT_EQ(toText(hunter().position), toText(cell(2, 1)));
    EXPECT_EQ(animation(&l_statue), "break");
    EXPECT_EQ(animation(find<Missile>()), "DEATH");

    int l_frames = 0;
    while (sim.controller().m_stopInput && l_frames < 50) {
        // The game must not count as settled during the swap, because the map and the positions
        // disagree until the animation ends.
        EXPECT_FALSE(sim.settled());
        sim.frame();
        ++l_frames;
    }
    // The animation lasts 0.3 s, which is 7.5 steps of 0.04 s and so about 8 frames.
    EXPECT_NEAR(l_frames, 8, 1);  // "break" is three frames of 0.1 s
    EXPECT_EQ(toText(hunter().position), toText(cell(4, 1)));
    EXPECT_EQ(toText(l_statue.position), toText(cell(2, 1)));
    EXPECT_EQ(animation(&l_statue), "idle");
    play("");
    EXPECT_FLOAT_EQ(hunter().object().worldPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(l_statue.object().worldPosition().x, 2.0f);
    EXPECT_EQ(hunter().object().worldPosition().z, 0.0f);

    // One undo takes back the throw together with the swap it caused.
    play("Z");
    EXPECT_EQ(at(ENTITIES, 2, 1), &hunter());
    EXPECT_EQ(at(ENTITIES, 4, 1), &l_statue);
}

// ---- holy water --------------------------------------------------------------------------------

// A plate at (2, 3) pours from the jar at (4, 0); the drop falls down column 4.
const std::string JAR_PLATE = R"("conn": [)" + connection(4, 0, 2, 3) + "]";
const std::vector<std::string> JAR_UNDER = {"", "", "", "..p"};

TEST_F(CrateWaterSpawnerTest, HolyWaterFallsThroughAVampireAndSplashesOnTheFloor) {
    // The vampire is boxed in at (4, 3) and turns on the spot every turn.
    start({"#...J..#", "#......#", "#......#", "#P.#w#.#", "########"}, JAR_UNDER, JAR_PLATE);
    play("R");
    HolyWater& l_water = *find<HolyWater>();
    EXPECT_EQ(animation(&l_water), "idle");
    EXPECT_FALSE(holdsACell(l_water));
    // The first R has put the hunter on the plate, so the loop goes on with L. It stops as soon as
    // the drop has splashed, with four turns as the limit.
    for (int i = 0; i < 4 && l_water.active; ++i) play(i % 2 ? "R" : "L");
    EXPECT_FALSE(l_water.active);
    EXPECT_EQ(animation(&l_water), "splash");
    EXPECT_TRUE(heard("Gameplay/Splash"));
    // The drop ends in the vampire's own cell, so he did not stop it; the floor below did.
    EXPECT_EQ(toText(l_water.position), toText(cell(4, 3)));
}

TEST_F(CrateWaterSpawnerTest, HolyWaterSplashesOnACrate) {
    start({"#...J..#", "#......#", "#......#", "#P..C..#", "########"}, JAR_UNDER, JAR_PLATE);
    // The drop is at (4, 1) after the first move and (4, 2) after the second. On the third the
    // crate at (4, 3) stops it, so it splashes in the cell above.
    play("RLR");
    HolyWater& l_water = *find<HolyWater>();
    EXPECT_FALSE(l_water.active);
    EXPECT_EQ(toText(l_water.position), toText(cell(4, 2)));
}

TEST_F(CrateWaterSpawnerTest, UndoToHolyWaterInMidAirLetsItFallOnWithoutACell) {
    start({"#...J..#", "#......#", "#......#", "#P.....#", "########"}, JAR_UNDER, JAR_PLATE);
    play("RLR");  // poured at the first R; a second drop at the third
    HolyWater& l_water = *find<HolyWater>();
    play("Z");
    sim.frames(20);
    // The undone turn had poured the second drop, so only the first is left, back at (4, 2).
    EXPECT_EQ(count<HolyWater>(), 1);
    EXPECT_TRUE(l_water.active);
    EXPECT_EQ(toText(l_water.position), toText(cell(4, 2)));
    // Restoring the drop must not enter it in the entity layer, where it would take up a cell that
    // it did not hold before the undo.
    EXPECT_FALSE(holdsACell(l_water));
    play("R");
    EXPECT_EQ(toText(l_water.position), toText(cell(4, 3)));
    EXPECT_FALSE(holdsACell(l_water));
}

// ---- spawner -----------------------------------------------------------------------------------

TEST_F(CrateWaterSpawnerTest, ASpawnerOpensUnderTheHunterAndLetsOutAVampireFacingHimOnceLeft) {
    start({"#.P.....#", "#########"}, {"...S"});
    SpawnWalker& l_spawner = *find<SpawnWalker>();
    // The step puts the hunter on the spawner at (3, 0). It opens, but lets nobody out while he
    // fills the cell.
    play("R");
    EXPECT_TRUE(l_spawner.m_spawning);
    EXPECT_EQ(animation(&l_spawner), "OPEN");
    EXPECT_TRUE(heard("Vampire/Spawn"));
    EXPECT_EQ(count<Walker>(), 0);
    play("L");
    ASSERT_EQ(count<Walker>(), 1);
    Walker& l_vampire = *find<Walker>();
    EXPECT_FALSE(l_spawner.m_spawning);
    EXPECT_EQ(animation(&l_spawner), "CLOSE");
    EXPECT_EQ(at(ENTITIES, 3, 0), &l_vampire);
    EXPECT_EQ(toText(l_vampire.looking), toText(Vec2::left()));
    // The new vampire has to be in the map's enemy list as well as in its cell.
    auto& l_enemies = sim.map().enemyEntities;
    EXPECT_NE(std::find(l_enemies.begin(), l_enemies.end(), &l_vampire), l_enemies.end());

    play("Z");
    sim.frames(20);
    EXPECT_EQ(count<Walker>(), 0);
    EXPECT_TRUE(l_spawner.m_spawning);
    // After the undo the spawner shows the resting "OPENED" and not "OPEN", so the opening is not
    // played a second time.
    EXPECT_EQ(animation(&l_spawner), "OPENED");
    EXPECT_EQ(at(ENTITIES, 3, 0), &hunter());
}

TEST_F(CrateWaterSpawnerTest, AnOpenSpawnerWaitsWhileItsCellIsTaken) {
    // The crate rests on the hunter's head and drops into the spawner's cell as he steps off.
    start({"#..C...#", "#..P...#", "########"}, {"", "...S"});
    SpawnWalker& l_spawner = *find<SpawnWalker>();
    // A throw uses up a turn without moving the hunter, so the spawner opens under him while the
    // crate still rests on his head.
    play("T");
    EXPECT_TRUE(l_spawner.m_spawning);
    play("RR");
    EXPECT_EQ(at(ENTITIES, 3, 1), find<Crate>());
    EXPECT_EQ(count<Walker>(), 0);
    EXPECT_TRUE(l_spawner.m_spawning);
}

TEST_F(CrateWaterSpawnerTest, AnOpenSpawnerWaitsWhileAStakeIsInItsCell) {
    start({"#.P....C#", "#########"}, {"...S"});
    SpawnWalker& l_spawner = *find<SpawnWalker>();
    play("R");
    ASSERT_TRUE(l_spawner.m_spawning);
    // Stand-in for a stake in flight there at the end of the enemy move.
    Entity& l_stake = *find<Crate>();
    // The spawner has to look at the stake layer too, since the entity layer is free at (3, 0)
    // once the hunter has left. A crate serves here, as only its presence in the layer matters.
    sim.map().addEntity(STAKES, l_stake, cell(3, 0));
    play("L");
    EXPECT_EQ(count<Walker>(), 0);
    sim.map().removeEntity(STAKES, l_stake, cell(3, 0));
    // With the layer cleared, the waiting spawner lets the vampire out on the very next turn,
    // without being stepped on again.
    play("L");
    EXPECT_EQ(count<Walker>(), 1);
}

} // namespace
} // namespace cv::test

/*
 * Drives the two-tile monster through its walk, shock cycle, stun, falls, death and undo. startLab
 * builds a level and sets monster, play runs a string of moves, and tests that need a moment
 * inside a turn use press and step frames. Cells given to at and cell count rows from the top
 * starting at 0, while world positions count up from the bottom row at y 1. The monster's position
 * is its feet; its head holds the cell above, and both cells must follow it together.
 */
#include "LabFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/Crate.h"
#include "entities/Missile.h"

namespace cv::test {
namespace {

// The monster stands boxed in by walls at its feet, so it never walks; the hunter reaches the tile
// beside its head by the ladders and steps back out of the ring.
const std::vector<std::string> BOXED = {".......", ".......", "..HH...", "P.H#m#.", "#######"};
// From (0, 3) two steps right reach the ladder at (2, 3), one up leads to (2, 2), and the last
// step right ends at (3, 2), left of the head at (4, 2).
constexpr const char* TO_THE_RING = "RRUR";

using LabTests = LabTest;

TEST_F(LabTests, TheBodyHoldsItsOwnTileAndTheOneAbove) {
    startLab(BOXED);
    EXPECT_EQ(at(ENTITIES, 4, 3), monster);
    EXPECT_EQ(at(ENTITIES, 4, 2), monster);
    EXPECT_EQ(monster->id, EntityLayer::FRANKENSTEIN);
    EXPECT_FALSE(monster->indestructible);
    EXPECT_EQ(toText(monster->looking), toText(Vec2::left()));
}

// The feet still take their cell at (4, 2); only the head goes without one, so the monster exists
// but does not hold the tile above.
TEST_F(LabTests, ACrateWhereTheHeadGoesKeepsItsCellAndIsReported) {
    startLab({"......", "....C.", "P...M.", "######"});
    EXPECT_TRUE(warned("has no room for its head"));
    EXPECT_EQ(at(ENTITIES, 4, 1), find<Crate>());
    EXPECT_EQ(at(ENTITIES, 4, 2), monster);
}

TEST_F(LabTests, ItChargesShocksAndRecoversOneTurnEachThenChargesAgain) {
    startLab(BOXED);
    // What the monster must show once the moves are finished. At most one of the three phases is
    // true at a time; all false means idle.
    struct Turn {
        const char* moves;
        bool charging, shocking, coolDown, effect, hum;
        const char* animation;
    };
    // The hunter goes from (3, 2) to (2, 2), down to (2, 3), up again and back to (3, 2). The
    // cycle runs on without it: the shock and the recovery follow the charge although the ring is
    // empty.
    const Turn TURNS[] = {
        {TO_THE_RING, true, false, false, false, false, "shock-prep"},  // beside the head
        {"L", false, true, false, true, true, "shock"},                  // stepped out: the shock misses
        {"D", false, false, true, false, false, "transition-idle"},
        {"U", false, false, false, false, false, "idle"},
        {"R", true, false, false, false, false, "shock-prep"},
    };
    for (const Turn& l_turn : TURNS) {
        play(l_turn.moves);
        SCOPED_TRACE(l_turn.moves);
        EXPECT_EQ(monster->isCharging(), l_turn.charging);
        EXPECT_EQ(monster->isShocking(), l_turn.shocking);
        EXPECT_EQ(monster->isCoolDown(), l_turn.coolDown);
        EXPECT_EQ(monster->currentEffect() != nullptr, l_turn.effect);
        EXPECT_EQ(shockSource().isPlaying(), l_turn.hum);
        EXPECT_EQ(animation(monster), l_turn.animation);
        EXPECT_TRUE(hunter().active);
    }
    EXPECT_EQ(toText(monster->position), toText(cell(4, 3)));
    EXPECT_EQ(shockSource().clip(), "sfx/frank_shock.wav");
    EXPECT_TRUE(shockSource().loop());
}

TEST_F(LabTests, TheShockKillsAHunterStillInTheRing) {
    startLab(BOXED);
    // The hunter ends at (3, 1), one left of and two above the feet at (4, 3), which is still a
    // ring tile when the shock follows the charge.
    play(std::string(TO_THE_RING) + "U");  // up the ladder to above the head: still in the ring
    EXPECT_FALSE(hunter().active);
    EXPECT_TRUE(sim.failed());
}

TEST_F(LabTests, TheRingIsTheEightTilesAroundTheBodyAndNotTheDiagonalsBelow) {
    // The floor lies one row further down than the feet, which leaves the tile under the monster
    // free for the offset (0, -1).
    startLab({".........", ".........", ".........", "P...M....", ".........", "#########"});
    const struct {
        Vec2 offset;
        bool inRing;
    } CASES[] = {
        {{-1, 2}, true},   {{0, 2}, true},   {{1, 2}, true},  {{-1, 1}, true},  {{1, 1}, true},
        {{-1, 0}, true},   {{1, 0}, true},   {{0, -1}, true}, {{-1, -1}, false}, {{1, -1}, false},
        {{0, 3}, false},   {{2, 0}, false},  {{-2, 1}, false}, {{2, 2}, false},
    };
    Player& l_hunter = hunter();
    for (const auto& l_case : CASES) {
        Vec2 l_to = monster->position + l_case.offset;
        // No turn is played here, so the map's cell and the hunter's own position are both set by
        // hand to agree before the ring is asked about.
        sim.map().teleport(ENTITIES, l_hunter, l_to);
        l_hunter.position = l_to;
        EXPECT_EQ(monster->isPlayerInDangerZone(), l_case.inRing) << toText(l_case.offset);
    }
}

TEST_F(LabTests, QuicksandInTheRingIsNoHunter) {
    // After its step to (6, 3) the monster has the quicksand at (6, 1) right above its head, a
    // ring tile. Quicksand sits in the entities layer like the hunter, so a filled cell alone must
    // not start the charge.
    startLab({"..........", "......u...", "..........", ".P.....m..", "##########"});
    play("L");
    EXPECT_FALSE(monster->isCharging());
    EXPECT_EQ(toText(monster->position), toText(cell(6, 3)));
}

TEST_F(LabTests, HisOwnWalkIntoTheRingStartsTheChargeInTheCollisionPass) {
    startLab({"........", "P..m....", "########"});
    // The hunter goes to x 1 and the monster from x 3 to x 2. The charge begins within that same
    // turn, and the hunter lives because charging alone does not kill.
    play("R");  // he stands two tiles off; its step makes them neighbours
    EXPECT_EQ(toText(monster->position), toText(cell(2, 1)));
    EXPECT_TRUE(monster->isCharging());
    EXPECT_TRUE(hunter().active);
}

TEST_F(LabTests, AStakeKnocksItBackWithAnOvershootFlashesItAndStunsItForTwoTurns) {
    startLab({"........", "P....m..", "########"});
    play("T");  // it walks two tiles toward the stake meanwhile
    EXPECT_EQ(toText(monster->position), toText(cell(3, 1)));
    sim.press('R');
    bool l_flashed = false;
    float l_furthest = 0.0f;
    // The flash and the overshoot exist only during the knock-back, so they are sampled frame by
    // frame and remembered; once the turn has settled both are gone.
    for (int i = 0; i < 12; ++i) {
        sim.frame();
        l_flashed = l_flashed || (monster->renderer() && monster->renderer()->material == SpriteMaterial::White);
        l_furthest = std::max(l_furthest, monster->object().worldPosition().x);
    }
    EXPECT_EQ(toText(monster->position), toText(cell(4, 1)));
    EXPECT_TRUE(l_flashed);
    EXPECT_GT(l_furthest, 4.02f);  // the knock-back eases out past its tile
    // Plays no move and only lets the current turn finish, after which the position must be
    // exactly on the tile.
    play("");
    EXPECT_FLOAT_EQ(monster->object().worldPosition().x, 4.0f);
    EXPECT_EQ(monster->renderer()->material, SpriteMaterial::Normal);
    EXPECT_EQ(monster->stunCount(), 1);  // the hit's own turn was the first it lost
    play("R");
    EXPECT_EQ(toText(monster->position), toText(cell(4, 1)));
    EXPECT_EQ(monster->stunCount(), 2);
    // This third step right brings the hunter to x 3, next to the monster at x 4.
    play("R");  // awake: the hunter beside its feet makes it charge
    EXPECT_TRUE(monster->isCharging());
}

TEST_F(LabTests, AStakeAtItsHeadWithAWallBehindStunsItWhereItStands) {
    startLab({"........", "P.......", "#####m#.", "########"});
    play("TRL");
    // The count is of turns lost since a hit, and 2 means that the stun is over. Here it shows
    // that the stake has not arrived yet; the hit in the next turn brings it to 1.
    EXPECT_EQ(monster->stunCount(), 2);
    play("R");  // the stake reaches the head
    EXPECT_EQ(toText(monster->position), toText(cell(5, 2)));
    EXPECT_EQ(at(ENTITIES, 5, 1), monster);
    EXPECT_EQ(monster->stunCount(), 1);
    EXPECT_EQ(count<Missile>(), 1);
    // The used stake stays among the entities but inactive, so one is still counted.
    EXPECT_FALSE(find<Missile>()->active);
    EXPECT_FALSE(heard("frankHit"));  // the stake's own check: the monster stays quiet
}

TEST_F(LabTests, WalkingIntoAStakeBreaksItWithBothSoundsAndKnocksTheMonsterBack) {
    startLab({".........", "P.....m..", "#########"});
    play("T");
    // Clears what the throw made audible, so the counts below belong to the colliding turn alone.
    sim.clearSounds();
    play("R");
    EXPECT_EQ(heardCount("Stake/Hit"), 1);
    EXPECT_EQ(heardCount("frankHit"), 1);
    EXPECT_EQ(toText(monster->position), toText(cell(5, 1)));
    EXPECT_EQ(monster->stunCount(), 0);  // hit in its own move: both stunned turns still to come
}

TEST_F(LabTests, StepIntoWaterOnGroundDiesSinksAndWinsTheLevelTwoSecondsLater) {
    startLab({"..........", ".P....M~..", "##########"});
    sim.press('L');
    int l_frames = 0;
    // Stops on the very frame of the death, when the monster is halfway between x 6 and x 7. The
    // cap of 20 makes a missing death fail the test instead of looping forever.
    while (monster->active && l_frames < 20) {
        sim.frame();
        ++l_frames;
    }
    ASSERT_FALSE(monster->active);
    EXPECT_EQ(at(ENTITIES, 7, 1), nullptr);
    EXPECT_EQ(at(ENTITIES, 7, 0), nullptr);
    EXPECT_EQ(animation(monster), "death");
    EXPECT_TRUE(heard("frank/fall-into-water"));
    EXPECT_TRUE(heard("frank/death"));
    ASSERT_NE(monster->currentEffect(), nullptr);
    EXPECT_FLOAT_EQ(monster->object().worldPosition().x, 6.5f);
    sim.frames(12);
    EXPECT_GT(monster->object().worldPosition().y, 1.0f);
    EXPECT_LT(monster->object().worldPosition().y, 2.0f);
    sim.frames(13);  // 1 s in all: one tile down
    EXPECT_FLOAT_EQ(monster->object().worldPosition().y, 1.0f);
    // At 25 frames a second these make 48 since the death, just short of the 50 in two seconds;
    // the next three go past it.
    sim.frames(23);
    EXPECT_FALSE(sim.controller().levelCompleted());
    sim.frames(3);
    EXPECT_TRUE(sim.controller().levelCompleted());
}

TEST_F(LabTests, ADeathInTheMiddleOfTheChargeIsNotFollowedByTheCharge) {
    startLab(BOXED);
    play(TO_THE_RING);
    ASSERT_EQ(animation(monster), "shock-prep");
    // Called directly while the charge is under way. The frames after it give any follow-up of the
    // charge time to replace the death animation, which must not happen.
    monster->death();
    sim.frames(20);
    EXPECT_EQ(animation(monster), "death");
}

// The water is deadly only with ground under it. Here the shaft below is open, so the monster
// drops from row 1 to row 3 and lives.
TEST_F(LabTests, WaterWithNothingBelowIsFallenThrough) {
    startLab({"..........", ".P....M~..", "#######.##", "#######.##", "##########"});
    play("LRL");
    EXPECT_TRUE(monster->active);
    EXPECT_EQ(toText(monster->position), toText(cell(7, 3)));
    EXPECT_EQ(at(ENTITIES, 7, 2), monster);
}

TEST_F(LabTests, UnsupportedItFallsWithItsHeadAndLeavesNoCellBehind) {
    startLab({"..........", ".P....M...", "#######.##", "##########"});
    play("LR");
    EXPECT_EQ(toText(monster->position), toText(cell(7, 2)));
    EXPECT_EQ(at(ENTITIES, 7, 1), monster);
    // Row 0 held the head before the step at x 6 and before the fall at x 7; both cells must be
    // released.
    EXPECT_EQ(at(ENTITIES, 7, 0), nullptr);
    EXPECT_EQ(at(ENTITIES, 6, 0), nullptr);
}

TEST_F(LabTests, UndoPutsTheHeadBackButKeepsTheShockCycle) {
    startLab(BOXED);
    play(TO_THE_RING);
    play("Z");
    EXPECT_EQ(at(ENTITIES, 4, 2), monster);
    EXPECT_EQ(at(ENTITIES, 4, 3), monster);
    // The undo takes the hunter back out of the ring, yet the charge stays: the phase is not part
    // of what a turn restores.
    EXPECT_TRUE(monster->isCharging());
    EXPECT_FALSE(warned("already exists"));
}

TEST_F(LabTests, UndoingItsDeathRevivesItAndTheLevelGoesOn) {
    startLab({"..........", ".P....M~..", "##########"});
    playUntilReady("L");
    ASSERT_FALSE(monster->active);
    // Besides reviving the monster and removing its effect, the undo has to call off the win that
    // the death had set going.
    play("Z");
    EXPECT_TRUE(monster->active);
    EXPECT_EQ(at(ENTITIES, 6, 0), monster);
    EXPECT_EQ(monster->currentEffect(), nullptr);
    EXPECT_FLOAT_EQ(monster->object().worldPosition().x, 6.0f);
    sim.frames(75);  // well past the 2 s its death would have waited
    EXPECT_FALSE(sim.controller().levelCompleted());
}

TEST_F(LabTests, WithSoundOffTheHumIsNeitherStartedNorStopped) {
    startLab(BOXED);
    audio().setPlaySound(false);
    // Someone else's hum on the same source: the monster must leave it alone.
    shockSource().setClip("sfx/other.wav");
    shockSource().play();
    play(std::string(TO_THE_RING) + "LD");
    EXPECT_TRUE(monster->isCoolDown());
    // The one start is the test's own. These moves pass through the shock, which would start the
    // hum, and the recovery, which would stop it.
    EXPECT_EQ(shockSource().startCount(), 1);
    EXPECT_TRUE(shockSource().isPlaying());
}

TEST_F(LabTests, TheHumStopsWhenTheLevelGoesMidShock) {
    startLab(BOXED);
    // Ends on the shock turn, so no recovery comes to silence the hum and the monster's
    // destruction has to do it.
    play(std::string(TO_THE_RING) + "L");
    ASSERT_TRUE(shockSource().isPlaying());
    startLab(BOXED);  // the old level and its monster are destroyed
    EXPECT_FALSE(shockSource().isPlaying());
}

TEST_F(LabTests, WithoutItsEffectTemplateItWarnsAndShocksAnyway) {
    // Replaces the monster's template, so it must come before startLab builds the level from it.
    content.entity("entity", "FrankensteinMC",
                   R"({"type": "Frankenstein", "m_electricEffect": "Prefabs/effects/NoSuchMC"})", "Frank");
    startLab(BOXED);
    play(std::string(TO_THE_RING) + "U");
    EXPECT_TRUE(warned("no electric effect template"));
    EXPECT_FALSE(hunter().active);
}

} // namespace
} // namespace cv::test

/*
 * Checks what can and cannot kill an ordinary mummy, and what a kill leaves behind. One pair of
 * layouts, in which stake and mummy meet in either of two ways, serves several tests: as it stands
 * the stake breaks harmlessly, and with a fire tile added it kills. Other tests use a fireball,
 * call death() directly, or undo a kill, and compare the level's kill count with the lifetime
 * count that undo leaves alone.
 */
#include "MummyFixture.h"

#include "entities/Missile.h"

namespace cv::test {
namespace {

// The hunter throws right; a fire tile in front of him sets the stake alight. The layouts put the
// mummy where the stake (thrown in the first turn, flying in the reload turn) meets it.
struct Meeting {
    const char* what;
    std::vector<std::string> level;
    int meetingColumn;
    int mummyColumnAfter;
};

// Both meet in column 3. From column 4 the mummy steps to 3, the stake flies into it, and the
// mummy walks on to 2. From column 5 it steps to 4, the stake reaches 3 first, and the mummy then
// walks in and stays there.
const Meeting STAKE_MEETS_MUMMY[] = {
    {"the stake flies into the mummy's tile", {"########", "#P..m..#", "########"}, 3, 2},
    {"the mummy walks into the stake's tile", {"########", "#P...m.#", "########"}, 3, 3},
};

// Takes the level by value, so the shared layouts stay without fire. Column 2 lies between the
// hunter and the meeting in column 3, so the stake is burning before it arrives.
std::vector<std::string> withFire(std::vector<std::string> p_level) {
    p_level[1][2] = 'f';
    return p_level;
}

TEST_F(MummyTest, AnOrdinaryStakeBreaksOnAMummyThatWalksOn) {
    for (const Meeting& l_case : STAKE_MEETS_MUMMY) {
        SCOPED_TRACE(l_case.what);
        startMummies(l_case.level);
        Mummy& l_mummy = mummy();
        play("T");
        EXPECT_TRUE(l_mummy.active);
        EXPECT_EQ(at(ENTITIES, l_case.mummyColumnAfter, 1), &l_mummy);
        EXPECT_FALSE(find<Missile>()->active);
        // The broken stake keeps the position where it ended, which shows where the two met.
        EXPECT_EQ(toText(find<Missile>()->position), toText(cell(l_case.meetingColumn, 1)));
        EXPECT_TRUE(heard("Stake/Death"));
        EXPECT_FALSE(heard("mummyDeath"));
        EXPECT_EQ(mummyKills(), 0);
        EXPECT_EQ(animation(&l_mummy), "idle");
    }
}

TEST_F(MummyTest, OnlyAMummyThatWalksIntoAStakeFlashesWhite) {
    // Flying into the mummy, the stake settles the hit itself and the mummy shrugs it off unlit.
    const bool FLASHES[] = {false, true};
    for (size_t i = 0; i < std::size(STAKE_MEETS_MUMMY); ++i) {
        SCOPED_TRACE(STAKE_MEETS_MUMMY[i].what);
        startMummies(STAKE_MEETS_MUMMY[i].level);
        sim.press('T');
        bool l_flashed = false;
        EXPECT_TRUE(runFramesUntil([&] {
            l_flashed = l_flashed || flashing(mummy());
            // The flash can come during the throw or the reload turn, so the run goes on until
            // both are over and the stake is gone, noting a flash on any frame.
            return sim.settled() && sim.state() == GameStateDefinition::IDLE && !hunter().reloading &&
                   !find<Missile>()->active;
        }));
        EXPECT_EQ(l_flashed, FLASHES[i]);
        sim.frames(3);  // 0.1 s
        EXPECT_FALSE(flashing(mummy()));
    }
}

TEST_F(MummyTest, ABurningStakeKillsAMummyAndCountsTheKill) {
    for (const Meeting& l_case : STAKE_MEETS_MUMMY) {
        SCOPED_TRACE(l_case.what);
        startMummies(withFire(l_case.level));
        Mummy& l_mummy = mummy();
        play("T");
        EXPECT_FALSE(l_mummy.active);
        // The mummy dies in column 3 in both layouts, whether it stood there or was just walking
        // in, and the cell is free at once although the death animation still plays.
        EXPECT_EQ(toText(l_mummy.position), toText(cell(l_case.meetingColumn, 1)));
        EXPECT_EQ(at(ENTITIES, l_case.meetingColumn, 1), nullptr);
        EXPECT_EQ(animation(&l_mummy), "death");
        EXPECT_EQ(l_mummy.renderer()->sortingOrder, 2000);
        // The hit side is the direction the stake was flying in, here to the right.
        EXPECT_EQ(toText(l_mummy.m_hitSide), toText(Vec2::right()));
        EXPECT_EQ(heardCount("Stake/Hit"), 1);
        EXPECT_EQ(heardCount("mummyDeath"), 1);
        EXPECT_EQ(mummyKills(), 1);
        EXPECT_EQ(lifetimeMummyKills(), 1);
        EXPECT_FALSE(find<Missile>()->active);
        EXPECT_TRUE(hunter().active);
    }
}

TEST_F(MummyTest, AFireballKillsTheMummyInTheTileAheadBeforeEnteringIt) {
    // Walled in with a skull block that shoots left every third enemy turn.
    startMummies({"#######", "#P#.M<#", "#######"});
    Mummy& l_mummy = mummy();
    // The hunter's stakes hit the wall beside him; the two throws only pass enough turns for the
    // skull block to shoot.
    play("TT");
    EXPECT_FALSE(l_mummy.active);
    EXPECT_EQ(toText(l_mummy.position), toText(cell(3, 1)));
    Missile* l_fireball = nullptr;
    // Stakes are missiles too, so the fireball is picked out as the one that is not a stake.
    for (Entity* l_entity : sim.entities())
        if (auto l_missile = dynamic_cast<Missile*>(l_entity); l_missile && !l_missile->isStake())
            l_fireball = l_missile;
    ASSERT_NE(l_fireball, nullptr);
    EXPECT_FALSE(l_fireball->active);
    // The fireball ends in column 4 and the mummy dies in column 3: the hit is settled from the
    // neighbouring tile, without the fireball moving in.
    EXPECT_EQ(toText(l_fireball->position), toText(cell(4, 1)));
    EXPECT_TRUE(heard("mummyDeath"));
    EXPECT_EQ(mummyKills(), 1);
}

TEST_F(MummyTest, UndoBringsAKilledMummyBackButKeepsTheLifetimeCount) {
    startMummies(withFire(STAKE_MEETS_MUMMY[0].level));
    play("T");
    ASSERT_FALSE(mummy().active);
    play("Z");
    EXPECT_TRUE(mummy().active);
    // One undo covers the whole throw with its reload, so the mummy is back in its starting column
    // 4, not in column 3.
    EXPECT_EQ(at(ENTITIES, 4, 1), &mummy());
    EXPECT_EQ(mummyKills(), 0);
    EXPECT_EQ(lifetimeMummyKills(), 1);
    EXPECT_EQ(animation(&mummy()), "idle");
}

TEST_F(MummyTest, AMummyRevivedByUndoStillShrugsOffEverythingButFire) {
    startMummies(withFire(STAKE_MEETS_MUMMY[0].level));
    // The kill and its undo come first to show that the earlier burning leaves nothing behind that
    // would let a plain death() through.
    play("TZ");
    mummy().death();
    EXPECT_TRUE(mummy().active);
    EXPECT_EQ(mummyKills(), 0);
}

TEST_F(MummyTest, CausesOtherThanFireLeaveMummiesStanding) {
    // Spikes, crushing, falls, quicksand: every one of them ends in death().
    startMummies({"#########", "#P.M..k.#", "#########"});
    mummy().death();
    king().death();
    EXPECT_TRUE(mummy().active);
    EXPECT_TRUE(king().active);
    EXPECT_EQ(at(ENTITIES, 3, 1), &mummy());
    EXPECT_EQ(at(ENTITIES, 6, 1), &king());
    EXPECT_EQ(at(ENTITIES, 6, 0), &king());
    EXPECT_EQ(mummyKills(), 0);
    EXPECT_EQ(services.pharaohs, 0);
}

TEST_F(MummyTest, TheHundredthMummyEverKilledReportsTheSlayer) {
    // 98 becomes 99 and reports nothing, 99 becomes 100 and reports, and 150 becomes 151 and
    // reports again. The report depends on having reached a hundred, not on hitting it exactly.
    const int BEFORE[] = {98, 99, 150};
    const int REPORTS[] = {0, 1, 1};
    for (size_t i = 0; i < std::size(BEFORE); ++i) {
        SCOPED_TRACE(BEFORE[i]);
        startMummies(withFire(STAKE_MEETS_MUMMY[0].level));
        // The services outlive each level of the loop, so the count from the previous case has to
        // go.
        services.slayers = 0;
        sim.host().playerData().mummyKillCount = BEFORE[i];
        play("T");
        EXPECT_EQ(lifetimeMummyKills(), BEFORE[i] + 1);
        EXPECT_EQ(services.slayers, REPORTS[i]);
    }
}

TEST_F(MummyTest, AMummyIsARightFacingWalkerWhenItsScaleIsOne) {
    startMummies({"########", "#P.M.m.#", "########"});
    EXPECT_EQ(toText(mummy(0).looking), toText(Vec2::right()));
    EXPECT_EQ(toText(mummy(1).looking), toText(Vec2::left()));
    EXPECT_EQ(mummy(0).id, EntityLayer::WALKER);
    EXPECT_EQ(mummy(0).team, Entity::ENEMY);
    EXPECT_EQ(mummy(0).renderer()->sortingOrder, 196);
    // Drawn art faces left, so facing right is scale -1.
    EXPECT_EQ(mummy(0).object().localScale().x, -1.0f);
}

} // namespace
} // namespace cv::test

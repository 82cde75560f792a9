/*
 * Plays short scripts of moves on small level pictures and checks where the guillotine's blade
 * ends up, both in its own position and in the entity layer. Each test loads a picture with
 * startWithGuillotines(), which also lets the level settle, and then feeds moves to play(). A step
 * of the hunter takes one turn, and a turn moves a working blade by one cell. Rows count from the
 * top while y grows upwards, so bladeRow() subtracts the blade's y from the picture height stored
 * at loading.
 */
#include "GuillotineFixture.h"

#include "entities/Walker.h"

namespace cv::test {
namespace {

// Three free cells under the frame; the hunter paces beside the shaft.
const std::vector<std::string> SHAFT = {"#.....#", "#..g..#", "#.....#", "#.....#", "#P....#", "#######"};

TEST_F(GuillotineTest, TheBladeTakesThreeTurnsDownAndThreeUpHoldingOnlyItsOwnCell) {
    startWithGuillotines(SHAFT);
    Guillotine& l_blade = guillotine();
    // The frame's top is in row 1 and the floor fills row 5, so rows 2 to 4 are free below it:
    // distance 3, with the lowest blade cell in row 4.
    EXPECT_EQ(l_blade.m_floorDistance, 3);
    EXPECT_EQ(toText(l_blade.m_groundPosition), toText(cell(3, 4)));
    EXPECT_EQ(animation(&l_blade), "idle");
    // The blade turns at both ends without waiting: three turns bring it from row 1 to row 4,
    // three more bring it back, and the last two show that the cycle starts again.
    const std::vector<int> ROWS = {2, 3, 4, 3, 2, 1, 2, 3};
    // Stepping right and left keeps the hunter in columns 1 and 2, so turns pass without him
    // entering the shaft in column 3.
    const std::string MOVES = "RLRLRLRL";
    for (size_t i = 0; i < MOVES.size(); ++i) {
        SCOPED_TRACE(i);
        play(MOVES.substr(i, 1));
        ASSERT_EQ(bladeRow(), ROWS[i]);
        // A cell must be released as the blade leaves it. After the second turn, for example, row
        // 3 holds the guillotine while rows 1, 2 and 4 are empty.
        for (int l_row = 1; l_row <= 4; ++l_row)
            EXPECT_EQ(at(ENTITIES, 3, l_row), l_row == ROWS[i] ? &l_blade : nullptr) << l_row;
        EXPECT_EQ(toText(l_blade.m_blade->worldPosition().xy()), toText(cell(3, ROWS[i])));
    }
    EXPECT_TRUE(hunter().active);
}

TEST_F(GuillotineTest, TheFrameIsDrawnToTheFloorAndOnlyAFreeShaftMakesItWork) {
    struct Case {
        int floorDistance;
        float middleHeight;
    };
    // The middle piece covers the cells between top and bottom, so its height is the distance less
    // one: 3 gives 2 and 1 gives 0. At distance 0 its width is zero as well.
    for (Case l_case : {Case{0, 0.0f}, Case{1, 0.0f}, Case{3, 2.0f}}) {
        SCOPED_TRACE(l_case.floorDistance);
        std::vector<std::string> l_rows = {"#.....#", "#.....#", "#.....#", "#.....#", "#...P.#", "#######"};
        // Row 4 is the lowest free row, so counting up from it gives the wanted distance: 3 puts
        // the frame in row 1, and 0 puts it on the floor in row 4.
        l_rows[static_cast<size_t>(4 - l_case.floorDistance)][2] = 'g';
        startWithGuillotines(l_rows);
        Guillotine& l_blade = guillotine();
        EXPECT_EQ(l_blade.m_floorDistance, l_case.floorDistance);
        EXPECT_EQ(l_blade.m_moves, l_case.floorDistance > 0);
        EXPECT_FLOAT_EQ(l_blade.m_bottom->localPosition().y, -static_cast<float>(l_case.floorDistance));
        EXPECT_EQ(toText(l_blade.m_middle->size),
                  toText(l_case.floorDistance > 0 ? Vec2(1.0f, l_case.middleHeight) : Vec2::zero()));
        play("LL");
        if (l_case.floorDistance == 0) {
            // Solid and idle: the second step into it is refused.
            EXPECT_EQ(toText(hunter().position), toText(cell(3, 4)));
            // The first step, from column 4 to 3, leaves one undo point. The refused second step
            // must not add another.
            EXPECT_EQ(sim.undoPoints(), 1);
            EXPECT_EQ(toText(l_blade.m_bladePosition), toText(l_blade.position));
            EXPECT_EQ(at(ENTITIES, 2, 4), &l_blade);
        } else {
            EXPECT_NE(toText(l_blade.m_bladePosition), toText(l_blade.position));
        }
    }
}

TEST_F(GuillotineTest, TheFallingBladeKillsTheHunterInItsCellUnlessHeLeftItThisTurn) {
    struct Case {
        int column;
        const char* moves;
        bool dies;
    };
    // The shaft is one cell deep, so the blade reaches row 2 on the first turn. Stepping in from
    // either side or staying there to throw is fatal; stepping out to the right in that same turn
    // is not, so the hunter's move counts before the blade's.
    for (Case l_case : {Case{3, "L", true}, Case{1, "R", true}, Case{2, "T", true}, Case{2, "R", false}}) {
        SCOPED_TRACE(std::to_string(l_case.column) + l_case.moves);
        std::vector<std::string> l_rows = {"#....#", "#.g..#", "#....#", "######"};
        l_rows[2][static_cast<size_t>(l_case.column)] = 'P';
        startWithGuillotines(l_rows);
        play(l_case.moves);
        EXPECT_EQ(hunter().active, !l_case.dies);
        EXPECT_EQ(sim.failed(), l_case.dies);
        // A killed hunter keeps his entry in the entity layer, and the blade does not replace it.
        // If he got away, the guillotine holds the cell.
        EXPECT_EQ(at(ENTITIES, 2, 2), l_case.dies ? static_cast<Entity*>(&hunter()) : &guillotine());
    }
}

TEST_F(GuillotineTest, TheRisingBladeLiftsTheHunterStandingOnItUpToTheTop) {
    startWithGuillotines({"#.....#", "#.....#", "#.....#", "#..g..#", "#.....#", "#P....#", "###...#", "#######"});
    // The blade goes through rows 4, 5 and 6 and is at the bottom when the hunter steps over it in
    // row 5. It then rises into row 5 and pushes him up to row 4 in the same turn.
    play("RLRR");  // onto the blade as it turns at the bottom
    EXPECT_EQ(toText(hunter().position), toText(cell(3, 4)));
    EXPECT_EQ(bladeRow(), 5);
    EXPECT_EQ(at(ENTITIES, 3, 4), &hunter());
    EXPECT_FLOAT_EQ(hunter().object().worldPosition().y, cell(3, 4).y);
    sim.press('T');  // the throw and the reload: two turns standing on it
    // Stops at the first frame that accepts input again, while the lift is still being drawn. The
    // limit of 20 frames keeps a stuck level from looping forever; the assertion below then
    // reports it.
    for (int i = 0; i < 20 && sim.state() != GameStateDefinition::PLAYER_MOVE; ++i) sim.frame();
    ASSERT_EQ(sim.state(), GameStateDefinition::PLAYER_MOVE);
    EXPECT_NEAR(hunter().object().worldPosition().y, cell(3, 4).y + 2.0f / 3.0f, 1e-5);  // most of the step at once
    // With no moves to make, this lets the remaining motion finish. Two turns have taken the blade
    // from row 5 to 3 and the hunter from row 4 to 2.
    play("");
    EXPECT_TRUE(hunter().active);
    EXPECT_EQ(toText(hunter().position), toText(cell(3, 2)));
    EXPECT_EQ(bladeRow(), 3);
    EXPECT_EQ(at(ENTITIES, 3, 2), &hunter());
    EXPECT_EQ(at(ENTITIES, 3, 3), &guillotine());
}

TEST_F(GuillotineTest, AHunterPinnedUnderAWallByTheRisingBladeIsCutDown) {
    // The frame's top is in row 2, right under the wall in row 1, with one free cell below. The
    // blade is in row 3 after the first step and comes back up as the hunter enters row 2, where
    // he has no room to rise.
    startWithGuillotines({"#....#", "#..#.#", "#P.g.#", "###..#", "######"});
    play("RR");  // into the frame's top as the blade turns at the bottom
    EXPECT_FALSE(hunter().active);
    EXPECT_TRUE(sim.failed());
    // A larger y is higher up, so staying below the wall's y shows that the lift was refused
    // before his position changed.
    EXPECT_LT(hunter().position.y, cell(3, 1).y);  // never stepped into the wall
    EXPECT_TRUE(warned("cannot lift"));
}

TEST_F(GuillotineTest, AVampireTurnsAtTheBladeAndDiesWhereTheBladeComesDown) {
    startWithGuillotines({"#......#", "#..g...#", "#P..w..#", "########"});
    Walker& l_vampire = *find<Walker>();
    // The blade drops into column 3 beside the vampire, which stays in column 4 and ends up facing
    // right, away from it.
    play("R");
    EXPECT_EQ(toText(l_vampire.position), toText(cell(4, 2)));
    EXPECT_EQ(toText(l_vampire.looking), toText(Vec2::right()));

    startWithGuillotines({"#......#", "#..g...#", "#P...w.#", "########"});
    Walker& l_walker = *find<Walker>();
    // Starting one column further right changes the timing: the vampire reaches column 4 while the
    // blade is down and column 3 once the blade has gone back up. The next turn brings the blade
    // down on it.
    play("RL");
    EXPECT_EQ(toText(l_walker.position), toText(cell(3, 2)));
    play("R");
    EXPECT_FALSE(l_walker.active);
    EXPECT_TRUE(hunter().active);
    // Unlike the killed hunter, the dead vampire leaves no entry behind, and the guillotine is not
    // entered in its place.
    EXPECT_EQ(at(ENTITIES, 3, 2), nullptr);
}

TEST_F(GuillotineTest, UndoPutsTheBladeBackOnItsCourseAndFreesTheFrameTop) {
    startWithGuillotines(SHAFT);
    Guillotine& l_blade = guillotine();
    play("RLRLR");  // down to the floor and one cell back up
    ASSERT_EQ(bladeRow(), 2);
    // The five turns were rows 2, 3, 4, 3 and 2, so undoing three leads back to row 3 on the way
    // down. The blade passes row 3 in both directions, so the row alone does not prove that its
    // course was restored.
    play("ZZZ");  // back to the second turn, on its way down
    EXPECT_EQ(bladeRow(), 3);
    EXPECT_EQ(toText(l_blade.m_blade->worldPosition().xy()), toText(cell(3, 3)));
    EXPECT_EQ(at(ENTITIES, 3, 1), nullptr);
    EXPECT_EQ(at(ENTITIES, 3, 3), &l_blade);
    // One more turn settles the direction: a blade still heading up would go to row 2 instead of
    // row 4.
    play("R");
    EXPECT_EQ(bladeRow(), 4);
    EXPECT_EQ(at(ENTITIES, 3, 3), nullptr);
    EXPECT_EQ(at(ENTITIES, 3, 4), &l_blade);
}

TEST_F(GuillotineTest, UndoGivesTheHunterBackTheFrameTopHeStoodIn) {
    startWithGuillotines({"#.....#", "#.....#", "#.....#", "#..g..#", "#.....#", "#P....#", "###...#", "#######"});
    // The ride ends with the hunter in row 4 and the blade in row 5. The jump takes him to row 3,
    // the frame's own top cell, while the blade follows to row 4.
    play("RLRRU");  // ridden up under the top, then a jump into it
    ASSERT_EQ(at(ENTITIES, 3, 3), &hunter());
    // The step right lets the blade rise into the cell he left. Undoing it must hand that cell
    // back to him without both being entered there, which the missing warning below confirms.
    play("RZ");
    EXPECT_EQ(toText(hunter().position), toText(cell(3, 3)));
    EXPECT_EQ(at(ENTITIES, 3, 3), &hunter());
    EXPECT_EQ(at(ENTITIES, 3, 4), &guillotine());
    EXPECT_FALSE(warned("already exists"));
}

TEST_F(GuillotineTest, WhatStandsInTheShaftKeepsItsCellAsTheBladePassesAndAcrossAnUndo) {
    // Built after the frame is measured, a crate or a skull block lies in the blade's travel.
    for (char l_thing : {'C', '>'}) {
        SCOPED_TRACE(l_thing);
        startWithGuillotines({"#.....#", "#..g..#", "#.....#", std::string("#P.") + l_thing + "..#", "#######"});
        Entity* l_blocker = at(ENTITIES, 3, 3);
        ASSERT_NE(l_blocker, nullptr);
        // Two turns bring the blade to row 3, the cell of the crate or skull block. The blade's
        // position moves there, but the entity layer goes on naming the blocker.
        play("RL");
        EXPECT_EQ(bladeRow(), 3);
        EXPECT_EQ(at(ENTITIES, 3, 3), l_blocker);
        play("R");  // the blade turns up out of that cell
        EXPECT_EQ(at(ENTITIES, 3, 3), l_blocker);
        EXPECT_EQ(at(ENTITIES, 3, 2), &guillotine());
        // The undo sends the blade back into the occupied cell, so restoring it must not overwrite
        // the blocker, and row 2 must be released.
        play("Z");
        EXPECT_EQ(bladeRow(), 3);
        EXPECT_EQ(at(ENTITIES, 3, 3), l_blocker);
        EXPECT_EQ(at(ENTITIES, 3, 2), nullptr);
        EXPECT_FALSE(warned("already exists"));
    }
}

} // namespace
} // namespace cv::test

/*
 * Plays small levels with gaps in the floor or misspelt templates and checks how the game copes
 * and what it logs. Levels are drawn as rows from the top with the bottom row at y 1, so a fall
 * through the floor ends at y -1. A fallen hunter fails the level, while a fallen crate or vampire
 * is only made inactive and an undo can bring it back.
 */
#include "HunterFixture.h"

namespace cv::test {

using LevelFaultsTest = HunterTest;

TEST_F(LevelFaultsTest, AFallOutOfTheMapKillsTheHunter) {
    start({"......",
           "P.....",
           "#.####"});
    // The step from (0, 2) to (1, 2) ends over the gap, and the fall goes on through y 1 and y 0.
    turn('R');
    EXPECT_TRUE(sim.failed());
    EXPECT_FALSE(sim.capHit());
    EXPECT_FALSE(hunter().active);
    EXPECT_EQ(hunterAt(), Vec2(1, -1));
    EXPECT_TRUE(logged("The hunter fell out of the map at (1, -1)"));
}

TEST_F(LevelFaultsTest, WhatElseFallsOutIsTakenOffTheLevelAndUndoBringsItBack) {
    start({"#.....#",
           "#P.C.W#",
           "###.#.#"});
    Entity* l_crate = at(ENTITIES, 3, 2);
    Entity* l_vampire = at(ENTITIES, 5, 2);
    ASSERT_TRUE(l_crate && l_vampire);
    // The hunter only steps between x 1 and x 2, which both have floor, while the other two get
    // six turns to drop.
    const std::string l_moves = "RLRLRL";
    for (char l_move : l_moves) turn(l_move);
    EXPECT_FALSE(sim.capHit());
    EXPECT_TRUE(hunter().active);
    for (Entity* l_gone : {l_crate, l_vampire}) {
        SCOPED_TRACE(l_gone->name());
        EXPECT_FALSE(l_gone->active);
        EXPECT_EQ(at(ENTITIES, l_gone->position.x, l_gone->position.y), nullptr);
        EXPECT_TRUE(logged(l_gone->name() + " fell out of the map at (" + std::to_string(static_cast<int>(l_gone->position.x)) +
                           ", -1); it is taken off the level"));
    }
    for (size_t i = 0; i < l_moves.size(); ++i) turn('Z');
    EXPECT_TRUE(l_crate->active);
    EXPECT_TRUE(l_vampire->active);
    EXPECT_EQ(at(ENTITIES, 3, 2), l_crate);
    EXPECT_EQ(at(ENTITIES, 5, 2), l_vampire);
}

TEST_F(LevelFaultsTest, EachUnknownTemplateIsWarnedAboutOnceNamingItsFirstCell) {
    // The search below resumes one past each replacement, because PlayerMC_ still contains
    // PlayerMC and would be found again forever.
    std::string l_level = pictureLevel({"......",
                                        "#P..E.",
                                        "######"});
    // Misspelt: every wall but one, and the hunter.
    for (auto [l_from, l_to] : {std::pair{"WallMC", "WalMC"}, std::pair{"PlayerMC", "PlayerMC_"}})
        for (size_t l_at = l_level.find(l_from); l_at != std::string::npos; l_at = l_level.find(l_from, l_at + 1))
            l_level.replace(l_at, std::string(l_from).size(), l_to);
    std::string l_error;
    ASSERT_TRUE(sim.load(l_level, "test", &l_error)) << l_error;
    std::vector<std::string> l_expected = {
        "No template Prefabs/entity/PlayerMC_ for the cell at (1, 2); they stay empty",
        "No template Prefabs/tile/WalMC for the cell at (0, 2) and 6 more cells; they stay empty",
        "The level has no hunter (no PlayerMC on its entity layer)"};
    for (const std::string& l_line : l_expected) EXPECT_TRUE(logged(l_line)) << l_line;
    // Seven wall cells share one line (the first and 6 more), so a warning per cell would break
    // this count.
    EXPECT_EQ(sim.warnings().size(), l_expected.size());
}

} // namespace cv::test

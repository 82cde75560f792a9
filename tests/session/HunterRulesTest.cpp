#include "cli/Simulation.h"
#include "core/SpriteRenderer.h"
#include "entities/Player.h"

#include <gtest/gtest.h>

namespace cv {

// Flat ground, nothing above: a jump goes up one tile and drops back as a turn of its own.
TEST(Jump, TheHunterFallsBackAtTheEndOfTheTurn) {
    Simulation l_sim{CRYPTVIGIL_CONTENT_DIR};
    std::string l_error;
    ASSERT_TRUE(l_sim.load(R"({"level":{"name":"flat","width":5,"height":4},
        "layers":{"tile":"WallMC:5,WallMC,-:3,WallMC,WallMC,-:3,WallMC,WallMC:5",
                  "entity":"-:10,-,PlayerMC,-:3,-:5"}})", "flat", &l_error)) << l_error;
    ASSERT_TRUE(l_sim.runScript("U"));
    ASSERT_NE(l_sim.hunter(), nullptr);
    EXPECT_EQ(l_sim.hunter()->position, (Vec2{1, 2}));
    EXPECT_EQ(l_sim.undoPoints(), 1);
}

} // namespace cv

namespace cv {

// Dying draws the hunter above everything; a revive puts him back among the creatures.
TEST(Revive, TheHunterSortsAmongTheCreaturesAgain) {
    Simulation l_sim{CRYPTVIGIL_CONTENT_DIR};
    std::string l_error;
    ASSERT_TRUE(l_sim.load(R"({"level":{"name":"spikes","width":5,"height":4},
        "layers":{"tile":"WallMC:5,WallMC,-:3,WallMC,WallMC,-,-,SpikesMC,WallMC,WallMC:5",
                  "entity":"-:10,-,PlayerMC,-:3,-:5"}})", "spikes", &l_error)) << l_error;
    ASSERT_NE(l_sim.hunter(), nullptr);
    const int l_alive = l_sim.hunter()->renderer()->sortingOrder;
    ASSERT_TRUE(l_sim.runScript("RR"));
    ASSERT_TRUE(l_sim.failed());
    EXPECT_EQ(l_sim.hunter()->renderer()->sortingOrder, 3000);
    ASSERT_TRUE(l_sim.runScript("V"));
    EXPECT_TRUE(l_sim.hunter()->active);
    EXPECT_EQ(l_sim.hunter()->renderer()->sortingOrder, l_alive);
}

} // namespace cv

#include "ChaserFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/HolyWater.h"
#include "entities/Missile.h"

namespace cv::test {
namespace {

// A plate at (2, 3) pours from the jar at (4, 0) down a sealed shaft the hunter cannot reach.
const std::string JAR_PLATE = R"("conn": [)" + connection(4, 0, 2, 3) + "]";
const std::vector<std::string> JAR_UNDER = {"", "", "", "..p"};

class DeathTest : public ChaserTest {
protected:
    // Steps on and off the plate until p_done holds or the letters run out.
    void pourUntil(const std::function<bool()>& p_done, int p_turns = 8) {
        for (int i = 0; i < p_turns && !p_done(); ++i) play(i % 2 ? "L" : "R");
    }
    size_t soundIndex(const std::string& p_key) const {
        return static_cast<size_t>(std::find(sim.sounds().begin(), sim.sounds().end(), p_key) - sim.sounds().begin());
    }
    VampireBride& bride(int p_index) { return *find<VampireBride>(p_index); }
};

// ---- the vampire lord --------------------------------------------------------------------------

TEST_F(DeathTest, HolyWaterDestroysTheLordAndCompletesTheLevel) {
    start({"#...J..#", "#..#.#.#", "#..#.#.#", "#P.#X#.#", "########"}, JAR_UNDER, JAR_PLATE);
    Chaser& l_lord = *find<Chaser>();
    pourUntil([&] { return !l_lord.active; });
    ASSERT_FALSE(l_lord.active);
    EXPECT_TRUE(sim.completed());
    EXPECT_FALSE(sim.failed());
    EXPECT_EQ(at(ENTITIES, 4, 3), nullptr);
    EXPECT_FALSE(l_lord.renderer()->enabled());
    ASSERT_LT(soundIndex("Dracula/Rumble"), sim.sounds().size());
    EXPECT_LT(soundIndex("Dracula/Death"), soundIndex("Dracula/DeathAmbient"));
    EXPECT_LT(soundIndex("Dracula/DeathAmbient"), soundIndex("Dracula/Rumble"));
    SceneObject* l_effect = l_lord.object().parent()->find("ChaserDeathMC");
    ASSERT_NE(l_effect, nullptr);
    EXPECT_NEAR(l_effect->worldPosition().x, 4.218f, 1e-5);
    EXPECT_NEAR(l_effect->worldPosition().y, cell(4, 3).y - 0.748f, 1e-5);
}

TEST_F(DeathTest, TheLordFlyingIntoFallingHolyWaterDies) {
    // The drop reaches the corridor at the end of the third hunter move; the lord flies in after it.
    start({"####J####", "####.####", "####.####", "#P.....X#", "#########"}, {"", "", "", "..p"},
          R"("conn": [)" + connection(4, 0, 2, 3) + "]");
    Chaser& l_lord = *find<Chaser>();
    play("RLR");
    EXPECT_FALSE(l_lord.active);
    EXPECT_EQ(toText(l_lord.position), toText(cell(4, 3)));
    EXPECT_TRUE(sim.completed());
    EXPECT_TRUE(hunter().active);
}

TEST_F(DeathTest, AStakeBreaksOnTheLordAndLeavesHimUnharmed) {
    start({"#######", "#P...X#", "#######"});
    Chaser& l_lord = *find<Chaser>();
    play("T");
    Missile* l_stake = find<Missile>();
    ASSERT_NE(l_stake, nullptr);
    EXPECT_FALSE(l_stake->active);
    EXPECT_TRUE(l_lord.active);
    EXPECT_EQ(l_lord.renderer()->material, SpriteMaterial::Normal);
}

// ---- the brides --------------------------------------------------------------------------------

// Three brides stacked in the shaft: the first drop takes the top two, the second the last.
const std::vector<std::string> THREE_BRIDES = {"#...J..#", "#..#B#.#", "#..#B#.#", "#P.#B#.#", "########"};

TEST_F(DeathTest, TheThirdBrideDestroyedCompletesTheLevelTwoSecondsLater) {
    start(THREE_BRIDES, JAR_UNDER, JAR_PLATE);
    play("R");
    EXPECT_FALSE(bride(0).active);  // she found the new drop in her tile
    EXPECT_EQ(sim.controller().bridesDestroyed, 1);
    play("L");
    EXPECT_FALSE(bride(1).active);  // the drop fell on into her
    EXPECT_EQ(sim.controller().bridesDestroyed, 2);
    playUntilReady("RLR");
    EXPECT_FALSE(bride(2).active);
    EXPECT_EQ(sim.controller().bridesDestroyed, 3);
    EXPECT_EQ(heardCount("brideDeath"), 3);
    sim.frames(40);
    EXPECT_FALSE(sim.controller().levelCompleted());
    sim.frames(15);
    EXPECT_TRUE(sim.controller().levelCompleted());
}

// A script that ends with the third death is a win: the run waits for the level's end to come.
TEST_F(DeathTest, AScriptEndingOnTheThirdDeathCompletesTheLevel) {
    start(THREE_BRIDES, JAR_UNDER, JAR_PLATE);
    play("RLRLR");
    EXPECT_TRUE(sim.completed());
}

TEST_F(DeathTest, UndoingABridesDeathRestoresHerAndTheCount) {
    start(THREE_BRIDES, JAR_UNDER, JAR_PLATE);
    play("R");
    ASSERT_FALSE(bride(0).active);
    play("Z");
    sim.frames(20);
    EXPECT_TRUE(bride(0).active);
    EXPECT_EQ(at(ENTITIES, 4, 1), &bride(0));
    EXPECT_EQ(animation(&bride(0)), "idle2");
    EXPECT_EQ(sim.controller().bridesDestroyed, 0);
    EXPECT_TRUE(sim.log().lines().end() !=
                std::find(sim.log().lines().begin(), sim.log().lines().end(), "Brides Destroyed: 0"));
}

TEST_F(DeathTest, UndoingTheThirdDeathBeforeTheLevelCompletesCallsTheCompletionOff) {
    start(THREE_BRIDES, JAR_UNDER, JAR_PLATE);
    playUntilReady("RLRLR");
    ASSERT_EQ(sim.controller().bridesDestroyed, 3);
    play("Z");
    EXPECT_EQ(sim.controller().bridesDestroyed, 2);
    EXPECT_TRUE(bride(2).active);
    sim.frames(100);
    EXPECT_FALSE(sim.controller().levelCompleted());
    EXPECT_TRUE(warned("the completion is off"));
}

TEST_F(DeathTest, ASplashedDropHarmsNoBrideWhoFliesThroughItsTileLater) {
    start({"####J#####", "####.#####", "####.#####", "#P......B#", "##########"}, {"", "", "", "..p"},
          R"("conn": [)" + connection(4, 0, 2, 3) + "]");
    play("RLRL");  // the first drop splashes on the floor at the fourth move; she arrives after it
    HolyWater& l_drop = *find<HolyWater>();
    EXPECT_FALSE(l_drop.active);
    EXPECT_EQ(toText(l_drop.position), toText(cell(4, 3)));
    EXPECT_TRUE(bride(0).active);
    EXPECT_EQ(toText(bride(0).position), toText(cell(4, 3)));
}

TEST_F(DeathTest, ABrideKilledInTheAirFallsATileATenthOfASecondAndThenDies) {
    start({"#####", "#..B#", "#...#", "#...#", "#P..#", "#####"});
    VampireBride& l_bride = bride(0);
    l_bride.hit();  // what holy water does
    EXPECT_EQ(l_bride.getFloorDistance(), 3);
    sim.frames(7);
    EXPECT_GT(l_bride.object().worldPosition().y, cell(3, 4).y + 0.05f);
    EXPECT_FALSE(heard("brideDeath"));
    sim.frames(2);
    EXPECT_FLOAT_EQ(l_bride.object().worldPosition().y, cell(3, 4).y);
    EXPECT_TRUE(heard("brideDeath"));
    EXPECT_EQ(animation(&l_bride), "death");
}

TEST_F(DeathTest, AHunterOnABridesHeadDiesUnlessHeHoldsALadder) {
    // He steps onto the tile above the ledge; she flies in under him.
    start({"######", "#P...#", "##.B.#", "######"}, {"", "", "..L"});
    play("R");
    EXPECT_EQ(toText(bride(0).position), toText(cell(2, 2)));
    EXPECT_TRUE(sim.failed());

    start({"######", "#P...#", "##.B.#", "######"}, {"", "..H"});
    play("R");
    EXPECT_EQ(toText(bride(0).position), toText(cell(2, 2)));
    EXPECT_TRUE(hunter().active);
    EXPECT_FALSE(sim.failed());
}

TEST_F(DeathTest, AStakeMakesABrideFlashWhiteAndLeavesHerUnharmed) {
    start({"########", "#P....B#", "########"});
    VampireBride& l_bride = bride(0);
    play("T");  // the stake stops a tile short of her while he reloads
    sim.press('R');
    bool l_flashed = false;
    for (int i = 0; i < 30 && !l_flashed; ++i) {
        sim.frame();
        l_flashed = l_bride.renderer()->material == SpriteMaterial::White;
    }
    EXPECT_TRUE(l_flashed);
    EXPECT_TRUE(l_bride.active);
    EXPECT_FALSE(find<Missile>()->active);
    sim.frames(5);
    EXPECT_EQ(l_bride.renderer()->material, SpriteMaterial::Normal);
}

} // namespace
} // namespace cv::test

/*
 * Loads a small picture level with the real game content and checks that the lord and the bride
 * are created with working parts. One level runs through the whole test: both entities must first
 * be playing their idle clips, then each is hit and its death is followed. The closing check for
 * an empty warning list covers loading and both deaths.
 */
#include "ChaserFixture.h"

namespace cv::test {
namespace {

// An entity without an animator gives an empty string, so a missing part fails the comparison
// instead of crashing on a null pointer.
std::string playing(const Entity& p_entity) {
    return p_entity.animator() ? p_entity.animator()->currentAnimationName() : std::string();
}

TEST(ShippedChaserTemplates, FindTheirPartsAndPlayTheirAnimations) {
    Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    std::string l_error;
    ASSERT_TRUE(l_sim.load(chaserLevelText({"#########", "#P..B..X#", "#########"}), "shipped", &l_error)) << l_error;
    ASSERT_TRUE(l_sim.runUntilSettled());
    Chaser* l_lord = nullptr;
    VampireBride* l_bride = nullptr;
    for (Entity* l_entity : l_sim.entities()) {
        if (auto l_c = dynamic_cast<Chaser*>(l_entity)) l_lord = l_c;
        if (auto l_b = dynamic_cast<VampireBride*>(l_entity)) l_bride = l_b;
    }
    ASSERT_NE(l_lord, nullptr);
    ASSERT_NE(l_bride, nullptr);
    EXPECT_EQ(playing(*l_lord), "idle");
    EXPECT_EQ(playing(*l_bride), "idle2");
    EXPECT_NE(l_bride->m_flashWhiteEffect, nullptr);

    l_bride->hit();
    l_sim.frames(5);
    EXPECT_EQ(playing(*l_bride), "death");
    l_lord->hit();
    SceneObject* l_effect = l_lord->object().parent()->find("ChaserDeathMC");
    ASSERT_NE(l_effect, nullptr);
    auto* l_burst = l_effect->getComponentInChildren<SpriteAnimation>();
    ASSERT_NE(l_burst, nullptr);
    l_sim.frame();
    EXPECT_EQ(l_burst->currentAnimationName(), "idle");
    EXPECT_TRUE(l_sim.warnings().empty()) << l_sim.warnings().front();
}

} // namespace
} // namespace cv::test

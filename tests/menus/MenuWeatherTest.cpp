/*
 * Builds the menu scene in an engine, runs frames and reads back what the weather components did.
 * The flag given to build picks the scene: clouds and lightning alone, or with rain and glow
 * added. Time adds up over a test, so later expectations rest on the frames run before them.
 */
#include "MenuFixture.h"

#include "animation/SpriteAnimation.h"
#include "app/MenuScenes.h"
#include "core/SpriteRenderer.h"
#include "effects/SceneryEffects.h"

#include <cmath>

namespace cv::test {

class MenuWeatherTest : public MenuFixture {
protected:
    void build(bool p_rain) { buildMenuScene(m_engine, p_rain); }
    template <typename T>
    T* find() {
        return m_engine.findComponent<T>();
    }
};

TEST_F(MenuWeatherTest, TheTitleScreenHasCloudsThatStepByWholeTexelsAndAStrikeEvery24Seconds) {
    build(false);
    auto* l_clouds = find<CloudGUI>();
    auto* l_lightning = find<LighteningGUI>();
    ASSERT_NE(l_clouds, nullptr);
    ASSERT_NE(l_lightning, nullptr);
    EXPECT_EQ(find<Rain>(), nullptr) << "no rain to redraw on the title screen";
    EXPECT_EQ(find<Glow>(), nullptr);

    auto* l_band = l_clouds->object().getComponentInChildren<SpriteRenderer>();
    const float l_texel = m_engine.resources().atlas().texturePixel(l_band->sprite);
    ASSERT_GT(l_texel, 0.0f);
    int l_changes = 0;
    float l_last = l_band->textureOffset.x;
    // Thirty frames of 1/30 s make one second, so the offset should end 12 texels to the left.
    // Dividing by the texel size turns it into steps, and a near-integer result means no step was
    // a fraction. Twelve steps allow about twelve changes, with one spare for rounding.
    for (int i = 0; i < 30; ++i) {
        m_engine.frame(1.0 / 30);
        float l_steps = l_band->textureOffset.x / l_texel;
        EXPECT_NEAR(l_steps, std::round(l_steps), 1e-3f);
        if (l_band->textureOffset.x != l_last) ++l_changes;
        l_last = l_band->textureOffset.x;
    }
    EXPECT_NEAR(l_band->textureOffset.x / l_texel, -12.0f, 1.0f) << "12 texture pixels a second, to the left";
    EXPECT_LE(l_changes, 13) << "the band changes on whole texels only";

    auto* l_bolt = l_lightning->object().getComponentInChildren<SpriteAnimation>();
    ASSERT_NE(l_bolt, nullptr);
    // Both counts below start from here. One second has passed already; 229 frames of 0.1 s reach
    // 23.9 s and two more reach 24.1 s, so the strike has to fall between the two checks.
    m_sounds.clear();
    frames(229); // 23.9 s in all
    EXPECT_TRUE(std::count(m_sounds.begin(), m_sounds.end(), "Gameplay/LighteningStrike") == 0);
    frames(2);
    EXPECT_EQ(std::count(m_sounds.begin(), m_sounds.end(), "Gameplay/LighteningStrike"), 1);
    EXPECT_EQ(l_bolt->currentAnimationName(), "STRIKE");
}

TEST_F(MenuWeatherTest, LevelSelectionAddsTheRainAndTheMoonsGlow) {
    build(true);
    EXPECT_NE(find<CloudGUI>(), nullptr);
    EXPECT_NE(find<LighteningGUI>(), nullptr);
    auto* l_rain = find<Rain>();
    ASSERT_NE(l_rain, nullptr);
    ASSERT_NE(find<Glow>(), nullptr);
    frames(5);
    EXPECT_LT(l_rain->offset().y, 0.0f) << "the rain falls";
}

} // namespace cv::test

#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "effects/SceneryEffects.h"

#include <gtest/gtest.h>

namespace cv {

TEST(CameraSizeFitter, FitsSixteenTilesAcrossUpToAspectTwoPointOne) {
    struct Case { int width; int height; float expected; };
    const Case l_cases[] = {{1600, 900, 4.5f}, {1280, 720, 4.5f}, {2100, 1000, 16.0f / 4.2f}, {2330, 1000, 7.0f}};
    for (const Case& l_c : l_cases) {
        Engine l_engine{"."};
        l_engine.camera().orthographicSize = 7.0f;
        l_engine.camera().pixelWidth = l_c.width;
        l_engine.camera().pixelHeight = l_c.height;
        auto& l_fitter = l_engine.createRoot("camera").addComponent<CameraSizeFitter>();
        l_fitter.fit();
        EXPECT_NEAR(l_engine.camera().orthographicSize, l_c.expected, 1e-4f) << l_c.width << "x" << l_c.height;
    }
}

TEST(Rain, OffsetWrapsKeepingTheSignOfTheDividend) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("rain");
    auto& l_renderer = l_o.addComponent<SpriteRenderer>();
    auto& l_rain = l_o.addComponent<Rain>();
    l_rain.m_speed = {0.5f, -1.5f};
    for (int i = 0; i < 5; ++i) l_engine.frame(0.5); // offset (1.25, -3.75)
    EXPECT_NEAR(l_renderer.textureOffset.x, 0.25f, 1e-5f);
    EXPECT_NEAR(l_renderer.textureOffset.y, -0.75f, 1e-5f);
    l_rain.setEnabled(false);
    EXPECT_EQ(l_renderer.textureOffset, (Vec2{0, 0}));
}

TEST(FlashWhiteEffect, EachFlashRestoresOnItsOwnClock) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("monster");
    auto& l_renderer = l_o.addComponent<SpriteRenderer>();
    auto& l_flash = l_o.addComponent<FlashWhiteEffect>();
    l_flash.setRenderer(&l_renderer);
    l_flash.flash();
    l_engine.frame(0.05);
    l_flash.flash();
    EXPECT_EQ(l_renderer.material, SpriteMaterial::White);
    l_engine.frame(0.06); // the first restore is due
    EXPECT_EQ(l_renderer.material, SpriteMaterial::Normal);
}

TEST(Glow, PulsesBetweenItsTwoAlphas) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("glow");
    auto& l_renderer = l_o.addComponent<SpriteRenderer>();
    l_o.addComponent<Glow>();
    l_engine.frame(0.0);
    EXPECT_FLOAT_EQ(l_renderer.color.a, 1.0f);
    l_engine.frame(0.36);
    EXPECT_NEAR(l_renderer.color.a, 0.5f, 1e-3f);
    l_engine.frame(0.28);
    EXPECT_NEAR(l_renderer.color.a, 1.0f, 1e-3f);
}

TEST(LighteningGUI, StrikesEveryTwentyFourSecondsFlashingTheSky) {
    Engine l_engine{"."};
    auto& l_lightning = l_engine.createRoot("lightning").addComponent<LighteningGUI>();
    l_engine.frame(0.0);
    for (int i = 0; i < 239; ++i) l_engine.frame(0.1);
    EXPECT_EQ(l_engine.camera().backgroundColor, Color::black());
    l_engine.frame(0.1); // 24 s: the strike
    EXPECT_NEAR(l_lightning.delay(), LighteningGUI::STRIKE_DELAY, 1e-3f);
    // The strike frame already ran 0.1 s of the four 0.04 s flashes: white, black, white, black.
    l_engine.frame(0.01);
    EXPECT_NEAR(l_engine.camera().backgroundColor.r, 1.0f, 1e-3f);
    l_engine.frame(0.5);
    EXPECT_NEAR(l_engine.camera().backgroundColor.r, 0.0f, 1e-3f);
}

} // namespace cv

/*
 * Checks the camera fit and the scenery effects through the values they leave on the camera or a
 * SpriteRenderer. Each effect is added as a component to a fresh Engine and driven by
 * frame(seconds), so the expected values follow from the summed frame times. The camera fit needs
 * no frames: it is called directly once the screen size is set.
 */
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "effects/SceneryEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace cv {

TEST(CameraSizeFitter, ShowsAboutSixteenTilesInWholeArtPixelsWithABorderForTheRemainder) {
    struct Case {
        int width, height;
        int scale;          // screen pixels per art pixel
        float tilesAcross;  // what the README says for the common sizes
    };
    const Case l_cases[] = {
        {1280, 720, 2, 20.0f},   // 16:9; 2.5 rounds toward more tiles
        {1920, 1080, 4, 15.0f},  // 16:9
        {2560, 1440, 5, 16.0f},  // 16:9
        {1024, 768, 2, 16.0f},   // 4:3
        {800, 600, 2, 12.5f},    // 4:3
        {1260, 600, 2, 19.6875f},
        {1280, 480, 2, 20.0f},   // wider than 2.1: fitted on the height
        {320, 180, 1, 10.0f},
    };
    for (const Case& l_c : l_cases) {
        SCOPED_TRACE(std::to_string(l_c.width) + "x" + std::to_string(l_c.height));
        // For 1280x720, 16 tiles of 32 art pixels need 512, and 1280 / 512 = 2.5 becomes scale 2.
        // That leaves 640 art pixels across, or 20 tiles. 1920 / 512 = 3.75 becomes 4, giving 480
        // art pixels and 15 tiles.
        WholeScale l_s = WholeScale::fit(l_c.width, l_c.height, 16.0f, CameraSizeFitter::MAX_ASPECT);
        EXPECT_EQ(l_s.scale, l_c.scale);
        // At most scale - 1 screen pixels may stay uncovered, so up to 4 at scale 5.
        EXPECT_GE(l_s.artWidth * l_s.scale, l_c.width - l_s.scale + 1) << "the border is less than one art pixel";
        EXPECT_LE(l_s.artWidth * l_s.scale, l_c.width);
        EXPECT_LE(l_s.artHeight * l_s.scale, l_c.height);
        EXPECT_GE(l_s.artHeight * l_s.scale, l_c.height - l_s.scale + 1);
        // The tolerance is just over one art pixel, 1 / 32 = 0.03125 of a tile.
        EXPECT_NEAR(l_s.artWidth / 32.0f, l_c.tilesAcross, 0.04f);

        Engine l_engine{"."};
        l_engine.camera().pixelWidth = l_c.width;
        l_engine.camera().pixelHeight = l_c.height;
        l_engine.createRoot("camera").addComponent<CameraSizeFitter>().fit();
        // Exactly 32 art pixels a tile in the picture the renderer scales by a whole number.
        EXPECT_FLOAT_EQ(l_s.artHeight / (2.0f * l_engine.camera().orthographicSize), 32.0f);
        // For 1280x720 the picture is 360 art pixels high, so the orthographic size is 360 / 64 =
        // 5.625, and 720 / (2 * 5.625 * 32) gives back 2.
        EXPECT_EQ(std::lround(l_c.height / (2.0f * l_engine.camera().orthographicSize * 32.0f)), l_s.scale)
            << "the renderer finds the same multiple from the camera";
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
    // A wrap that rounds down would give 0.25 here; the remainder of -3.75 by 1 keeps its sign.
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
    // The second flash is only 0.06 s old here, yet the first one's restore still ends the white:
    // a new flash does not postpone it.
    l_engine.frame(0.06); // the first restore is due
    EXPECT_EQ(l_renderer.material, SpriteMaterial::Normal);
}

TEST(Glow, PulsesBetweenItsTwoAlphas) {
    Engine l_engine{"."};
    SceneObject& l_o = l_engine.createRoot("glow");
    auto& l_renderer = l_o.addComponent<SpriteRenderer>();
    l_o.addComponent<Glow>();
    // A frame of no length lets the component start without using up any of the pulse.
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

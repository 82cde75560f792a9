/*
 * Checks the pixels that SceneRenderer leaves in a 320x180 memory surface when it draws canvases
 * made of images, texts, buttons and a shipped prefab. Each test builds an Engine with a canvas
 * root, gives it to a SceneRenderer on the fixture's SDL renderer, calls draw() and reads colours
 * back from the surface. The return value of draw() matters too: it is true when the picture was
 * drawn anew and false when nothing had changed since the last frame.
 */
#include "app/ComponentTypes.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/Text.h"
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace cv {
namespace {

// Draws a canvas into a memory surface with SDL's software renderer: no window, no display.
class CanvasDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. SDL reads the
        // variable while the video subsystem starts, so it has to be set first.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_surface, nullptr);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, hence the null checks. The
    // renderer draws into the surface, so it goes first.
    void TearDown() override {
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Color pixel(int p_x, int p_y) const {
        Uint8 l_r, l_g, l_b, l_a;
        // The pitch counts bytes, so the row is found through a byte pointer before the cast to
        // 32-bit pixels. Rows count from the top, and nothing checks the range: x must stay within
        // 0..319 and y within 0..179.
        auto* l_row = static_cast<Uint8*>(m_surface->pixels) + p_y * m_surface->pitch;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(l_row)[p_x], m_surface->format, &l_r, &l_g, &l_b, &l_a);
        return {l_r, l_g, l_b, l_a};
    }
    // Scans the full height of columns p_x0 up to, but not including, p_x1. Red and green must
    // both exceed 200, so the pure red image (255, 0, 0) does not count while light lettering
    // does.
    int brightPixels(int p_x0, int p_x1) const {
        int l_count = 0;
        for (int y = 0; y < m_surface->h; ++y)
            for (int x = p_x0; x < p_x1; ++x)
                if (pixel(x, y).r > 200 && pixel(x, y).g > 200) ++l_count;
        return l_count;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
};

TEST_F(CanvasDrawTest, DrawsPicturesAndTextsOverTheWorldAndSkipsStillFrames) {
    Engine l_engine{CRYPTVIGIL_CONTENT_DIR};
    SceneObject& l_root = l_engine.createRoot("Canvas");
    l_root.addComponent<Canvas>();
    // 640x360 is twice the surface in both directions, so the canvas is drawn at half size
    // whichever side the scaler follows.
    l_root.addComponent<CanvasScaler>().referenceResolution = {640, 360};
    auto& l_group = l_root.addComponent<CanvasGroup>();
    SceneObject& l_left = l_root.createChild("left");
    auto& l_rect = l_left.addComponent<RectTransform>();
    l_rect.stretch();
    // Narrows the stretched box to the left half, columns 0 to 159. The label takes the other
    // half, so each can be probed alone.
    l_rect.anchorMax = {0.5f, 1};
    l_left.addComponent<Image>().color = {1, 0, 0, 1};
    SceneObject& l_label = l_root.createChild("label");
    auto& l_labelRect = l_label.addComponent<RectTransform>();
    l_labelRect.stretch();
    l_labelRect.anchorMin = {0.5f, 0};
    auto& l_text = l_label.addComponent<Text>();
    l_text.text = "PLAY";
    l_text.size = 28;

    SceneRenderer l_renderer(m_sdl, l_engine);
    ASSERT_TRUE(l_renderer.draw());
    EXPECT_EQ(l_renderer.canvasElementsDrawn(), 2);
    SDL_Color l_red = pixel(80, 90);
    EXPECT_EQ(l_red.r, 255);
    EXPECT_EQ(l_red.g, 0);
    EXPECT_GT(brightPixels(160, 320), 40) << "the label";
    EXPECT_EQ(brightPixels(0, 160), 0);

    EXPECT_FALSE(l_renderer.draw()) << "nothing changed";
    l_group.alpha = 0.5f;
    ASSERT_TRUE(l_renderer.draw()) << "a fading canvas is a change";
    // Half of 255 is 127.5 over a background without red; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(pixel(80, 90).r, 128, 2);
}

TEST_F(CanvasDrawTest, SlicedPanelsKeepTheirRimAtAnySizeAndButtonsTheirTint) {
    Engine l_engine{CRYPTVIGIL_CONTENT_DIR};
    SceneObject& l_root = l_engine.createRoot("Canvas");
    l_root.addComponent<Canvas>();
    SceneObject& l_panel = l_root.createChild("panel");
    auto& l_rect = l_panel.addComponent<RectTransform>();
    // With no scaler a canvas unit is one pixel, so the centred panel leaves (320 - 240) / 2 = 40
    // columns and (180 - 120) / 2 = 30 rows on each side.
    l_rect.sizeDelta = {240, 120};
    auto& l_image = l_panel.addComponent<Image>();
    l_image.sprite = "ui/panel";
    l_image.pixelScale = 4;
    auto& l_button = l_panel.addComponent<Button>();

    SceneRenderer l_renderer(m_sdl, l_engine);
    ASSERT_TRUE(l_renderer.draw());
    // The panel spans x 40..280, y 30..150; its 2-pixel brass rim is 8 screen pixels wide.
    SDL_Color l_rim = pixel(40 + 6, 90), l_face = pixel(160, 90);
    // Column 46 lies within the rim's columns 40 to 47.
    EXPECT_GT(l_rim.r, 150);
    EXPECT_GT(l_rim.r, l_rim.b + 60) << "brass";
    EXPECT_GT(l_face.b, l_face.r) << "night-blue stone";
    EXPECT_LT(l_face.r + l_face.g + l_face.b, 250);

    l_button.interactable = false;
    ASSERT_TRUE(l_renderer.draw()) << "a disabled button looks different";
    EXPECT_LT(pixel(40 + 6, 90).r, l_rim.r);
}

TEST_F(CanvasDrawTest, TheShippedOverlayDrawsItsArtOverTheWholeScreen) {
    Engine l_engine{CRYPTVIGIL_CONTENT_DIR};
    registerGameComponents(l_engine.resources().components());
    SceneObject* l_root = l_engine.resources().instantiate(l_engine, "Prefabs/ui/TransitionOverlay", nullptr);
    ASSERT_NE(l_root, nullptr);
    SceneObject& l_canvas = l_engine.createRoot("Canvas");
    l_canvas.addComponent<Canvas>();
    // detach() hands over ownership and adoptChild() takes it; the object itself stays where it
    // is, so l_root remains usable below.
    l_canvas.adoptChild(l_root->detach());
    // Activity and alpha are set here so that the result does not hang on the state the prefab is
    // stored in.
    l_root->setActive(true);
    l_root->getComponent<CanvasGroup>()->alpha = 1.0f;

    SceneRenderer l_renderer(m_sdl, l_engine);
    ASSERT_TRUE(l_renderer.draw());
    EXPECT_EQ(l_renderer.canvasElementsDrawn(), 2);
    for (auto [l_x, l_y] : {std::pair{0, 0}, {319, 179}, {0, 179}}) {
        SDL_Color l_c = pixel(l_x, l_y);
        EXPECT_LT(l_c.r + l_c.g + l_c.b, 90) << "dark at " << l_x << "," << l_y;
    }
    EXPECT_GT(brightPixels(100, 220), 20) << "the emblem in the middle";
}

} // namespace
} // namespace cv

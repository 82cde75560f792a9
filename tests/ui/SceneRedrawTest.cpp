/*
 * Checks that redrawing only the changed parts of a scene gives the same image as drawing all of
 * it. One renderer lives through a series of scene changes and keeps its surface, while a new
 * renderer with its own surface draws the same engine state after each change, and the two pixel
 * buffers are compared. Both draw into memory through SDL's software renderer, so no real window
 * is needed. A separate test covers the merging of rectangles that partial redrawing relies on.
 */
#include "core/Canvas.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/SpriteRenderer.h"
#include "core/Text.h"
#include "platform/sdl/DirtyRegion.h"
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace cv {
namespace {

// A window of memory drawn by SDL's software renderer.
struct MemoryWindow {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~MemoryWindow() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> pixels() const {
        // Reads the surface as one unbroken run of 32-bit pixels, which relies on rows without
        // padding: 320 pixels of 4 bytes fill a row of 1280 bytes.
        auto* l_first = static_cast<const Uint32*>(surface->pixels);
        return {l_first, l_first + surface->w * surface->h};
    }
};

class SceneRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment; otherwise the dummy driver
        // lets video start without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    SpriteRenderer& sprite(Engine& p_engine, const std::string& p_sprite, Vec3 p_position, int p_order) {
        // Sprites hang under the first root, so the test must create "World" before it calls this
        // and before it adds the canvas root.
        SceneObject& l_o = p_engine.root(0).createChild(p_sprite);
        l_o.setLocalPosition(p_position);
        auto& l_r = l_o.addComponent<SpriteRenderer>();
        l_r.sprite = p_sprite;
        l_r.sortingOrder = p_order;
        return l_r;
    }
};

TEST(DirtyRegionTest, JoinsTouchingRectanglesAndFallsBackToOneWhenBusy) {
    DirtyRegion l_region;
    l_region.add({0, 0, 10, 10});
    l_region.add({10, 0, 5, 5});
    // A rectangle of zero width covers nothing and must not add an entry. The first two share the
    // edge at x = 10 and join into one of 15 by 10.
    l_region.add({0, 0, 0, 7});
    ASSERT_EQ(l_region.rects().size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&l_region.rects()[0], std::vector<SDL_Rect>{{0, 0, 15, 10}}.data()));
    l_region.add({100, 100, 4, 4});
    EXPECT_EQ(l_region.rects().size(), 2u);
    // The joined 15 x 10 gives 150 and the separate 4 x 4 gives 16, 166 in total.
    EXPECT_EQ(l_region.area(), 166);
    std::vector<SDL_Rect> l_added;
    for (int i = 0; i < 12; ++i) {
        // These are 3 wide and start 20 apart, so they don't touch one another, and together they
        // push the region towards its limit.
        l_added.push_back({30 + 20 * i, 50, 3, 3});
        l_region.add(l_added.back());
    }
    EXPECT_LE(l_region.rects().size(), DirtyRegion::MAX_RECTS);
    for (const SDL_Rect& l_r : l_added) {
        bool l_covered = false;
        for (const SDL_Rect& l_in : l_region.rects()) {
            SDL_Rect l_both;
            // A rectangle lies wholly inside another when their intersection equals it. Merging
            // may enlarge the covered area but must not lose a part that was added.
            l_covered = l_covered || (SDL_IntersectRect(&l_r, &l_in, &l_both) && SDL_RectEquals(&l_both, &l_r));
        }
        EXPECT_TRUE(l_covered) << l_r.x;
    }
}

// Whatever changes, a frame drawn in parts over the last one is, pixel for pixel, the frame a
// renderer that never drew before draws whole: stretched, turned, mirrored, tiled and scrolling
// sprites, the interface over them, sprites that come, go and change places.
TEST_F(SceneRedrawTest, AFrameDrawnInPartsIsTheFrameDrawnWhole) {
    Engine l_engine{CRYPTVIGIL_CONTENT_DIR};
    l_engine.createRoot("World");
    // Two screen pixels per art pixel: 160 x 90 art pixels.
    l_engine.camera().orthographicSize = 90.0f / 64.0f;
    // A half-height of 90/64 units over 180 rows makes 64 screen pixels per unit, so the 0.013
    // offset is about 0.83 of a pixel. Edges then fall between pixels, where rounding could make
    // partial and whole drawing differ.
    l_engine.camera().position = {0.013f, 0.021f, -10};
    SpriteRenderer& l_sky = sprite(l_engine, "bg/victorian_sky", {0.37f, 0.11f, 0}, -10);
    l_sky.drawMode = DrawMode::Tiled;
    l_sky.size = {9.3f, 5.1f};
    l_sky.textureOffset = {0.31f, 0};
    SpriteRenderer& l_stretched = sprite(l_engine, "props/exit_0", {-1.2f, 0.3f, 0}, 1);
    l_stretched.object().setLocalScale({1.37f, 0.83f, 1});
    SpriteRenderer& l_turned = sprite(l_engine, "props/exit_1", {1.1f, -0.4f, 0}, 2);
    l_turned.object().setLocalRotation(30.0f);
    SpriteRenderer& l_mirrored = sprite(l_engine, "props/exit_2", {0.2f, -0.7f, 0}, 2);
    l_mirrored.flipX = true;
    SpriteRenderer& l_faded = sprite(l_engine, "props/exit_3", {0.5f, 0.2f, 0}, 3);
    l_faded.color = {0.8f, 0.5f, 1.0f, 0.6f};
    SceneObject& l_canvas = l_engine.createRoot("Canvas");
    l_canvas.addComponent<Canvas>();
    // The 320 x 180 window is half the reference in both directions, so the 180 x 70 panel covers
    // 90 x 35 screen pixels.
    l_canvas.addComponent<CanvasScaler>().referenceResolution = {640, 360};
    SceneObject& l_panel = l_canvas.createChild("panel");
    auto& l_panelRect = l_panel.addComponent<RectTransform>();
    l_panelRect.sizeDelta = {180, 70};
    auto& l_image = l_panel.addComponent<Image>();
    l_image.sprite = "ui/panel";
    l_image.pixelScale = 3;
    SceneObject& l_label = l_canvas.createChild("label");
    auto& l_labelRect = l_label.addComponent<RectTransform>();
    l_labelRect.sizeDelta = {300, 40};
    l_labelRect.anchoredPosition = {0, -120};
    auto& l_text = l_label.addComponent<Text>();
    l_text.text = "LEVEL 1";
    l_text.size = 20;

    MemoryWindow l_kept;
    SceneRenderer l_renderer(l_kept.renderer, l_engine);
    // This first draw fills the kept surface; the later ones build on what it left there.
    ASSERT_TRUE(l_renderer.draw());
    // Captured by reference: the "a sprite come" step sets it and the next step uses it, so those
    // two must stay in this order.
    SpriteRenderer* l_added = nullptr;
    // The changes add up, each applied to the scene the previous ones left. A stale area missed by
    // one step can therefore also show in later comparisons.
    const std::vector<std::pair<std::string, std::function<void()>>> l_changes = {
        {"a sprite's next frame", [&] { l_faded.sprite = "props/exit_0"; }},
        {"a sub-pixel glide", [&] { l_stretched.object().setLocalPosition({-1.19f, 0.31f, 0}); }},
        {"a stretched sprite moved", [&] { l_stretched.object().setLocalPosition({-0.9f, 0.2f, 0}); }},
        {"a turned sprite turned", [&] { l_turned.object().setLocalRotation(47.0f); }},
        {"clouds scrolled", [&] { l_sky.textureOffset = {0.4372f, 0.0f}; }},
        {"a flash of white", [&] { l_mirrored.material = SpriteMaterial::White; }},
        {"a sprite gone", [&] { l_turned.object().setActive(false); }},
        {"a sprite come", [&] { l_added = &sprite(l_engine, "props/exit_1", {-0.3f, -0.2f, 0}, 5); }},
        {"two sprites swapped", [&] { l_added->sortingOrder = 0; }},
        {"a panel faded", [&] { l_image.color.a = 0.5f; }},
        {"a label rewritten", [&] { l_text.text = "LEVEL 12"; }},
        {"the camera moved a pixel", [&] { l_engine.camera().position.x += 1.0f / 32.0f; }},
    };
    for (const auto& [l_what, l_change] : l_changes) {
        l_change();
        l_renderer.draw();
        MemoryWindow l_fresh;
        // Declared after its window so that it is destroyed before the SDL renderer it draws with.
        SceneRenderer l_whole(l_fresh.renderer, l_engine);
        ASSERT_TRUE(l_whole.draw());
        EXPECT_EQ(l_kept.pixels(), l_fresh.pixels()) << "after " << l_what;
    }
    EXPECT_FALSE(l_renderer.draw()) << "nothing changed";
    // A tenth of an art pixel is 0.2 of a screen pixel here, and draw() must report that nothing
    // had to be redrawn.
    l_engine.camera().position.x -= 0.1f / 32.0f;
    EXPECT_FALSE(l_renderer.draw()) << "a glide of a tenth of a pixel shows nothing new";
    // Everything on whole pixels, as a level's walls and sky are.
    l_sky.object().setLocalPosition({0, 0, 0});
    l_sky.textureOffset = {0, 0};
    l_engine.camera().position = {0, 0, -10};
    // Brings the kept surface up to date after the camera and sky moved, so that the next draw
    // differs by one sprite only.
    ASSERT_TRUE(l_renderer.draw());
    // The first change left this sprite on props/exit_0, so this is a real change of image.
    l_faded.sprite = "props/exit_3";
    ASSERT_TRUE(l_renderer.draw());
    EXPECT_LT(l_renderer.redrawnShare(), 0.5f) << "one sprite's frame redraws its part, not the whole";
}

} // namespace
} // namespace cv

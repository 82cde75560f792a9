#pragma once

#include "core/Math.h"
#include "platform/sdl/CanvasRenderer.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cv {

class Engine;
class SpriteMask;
class SpriteRenderer;
struct SpriteInfo;

// Draws every visible sprite renderer of the loaded scenes through the main camera, in sorting
// order, with nearest-neighbour scaling so the pixel art stays crisp; then the interface on top.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* p_renderer, Engine& p_engine);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame unless it would look exactly like the last one drawn; true when it drew.
    bool draw(bool p_force = false);
    // Sprites drawn in the last frame; a blank screen shows up as zero.
    int spritesDrawn() const { return m_drawn; }
    int canvasElementsDrawn() const { return m_canvas.elementsDrawn(); }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* p_texture) const { SDL_DestroyTexture(p_texture); }
    };
    // Each sheet in four forms, so mirrored and white-flashed sprites draw with plain copies
    // (a software renderer's flip path is slow).
    struct Sheet {
        std::unique_ptr<SDL_Texture, TextureDeleter> normal;
        std::unique_ptr<SDL_Texture, TextureDeleter> white;
        std::unique_ptr<SDL_Texture, TextureDeleter> normalMirrored;
        std::unique_ptr<SDL_Texture, TextureDeleter> whiteMirrored;
        int width = 0;
    };
    struct Screen {
        float x;
        float y;
    };

    const Sheet* sheet(const std::string& p_path);
    bool prepareTarget(int p_width, int p_height);
    Screen toScreen(Vec3 p_world) const;
    void drawRenderer(const SpriteRenderer& p_renderer);
    bool outsideView(const SpriteRenderer& p_renderer, const SpriteInfo& p_info) const;
    void drawClipped(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, const Sheet& p_sheet, SDL_Texture* p_texture);
    void drawSimple(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, const Sheet& p_sheet, bool p_white);
    void drawTiled(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    void drawSliced(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    SDL_FRect maskRect(const SpriteMask& p_mask) const;

    SDL_Renderer* m_renderer;
    Engine& m_engine;
    // The world is drawn at one art pixel per texel, then scaled to the window in one copy.
    std::unique_ptr<SDL_Texture, TextureDeleter> m_target;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    std::map<std::string, Sheet> m_sheets;
    std::set<std::string> m_reportedMissing;
    std::vector<const SpriteMask*> m_masks;
    float m_ppu = 1.0f;
    int m_width = 0;
    int m_height = 0;
    int m_drawn = 0;
    uint64_t m_lastSignature = 0;
    CanvasRenderer m_canvas;
};

} // namespace cv

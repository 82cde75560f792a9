#pragma once

#include "core/Math.h"
#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/DirtyRegion.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace cv {

class Engine;
class SpriteMask;
class SpriteRenderer;
struct SpriteInfo;

// Draws every visible sprite renderer of the loaded scenes through the main camera, in sorting
// order, with nearest-neighbour scaling so the pixel art stays crisp; then the interface on top.
// The world and the whole window are kept in pictures of their own, and a frame draws again only
// the parts where something visible changed: an idle level redraws a lamp's flame, not the level.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* p_renderer, Engine& p_engine);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame unless it would look exactly like the last one drawn; true when it drew.
    // Forced, it draws even then (what the window showed may be lost).
    bool draw(bool p_force = false);
    // Sprites in view in the last frame; a blank screen shows up as zero.
    int spritesDrawn() const { return static_cast<int>(m_placed.size()); }
    int canvasElementsDrawn() const { return m_canvas.elementsDrawn(); }
    // The share of the world picture drawn again in the last frame, 0 to 1.
    float redrawnShare() const { return m_redrawnShare; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* p_texture) const { SDL_DestroyTexture(p_texture); }
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
    // A sheet in up to four forms, so mirrored and white-flashed sprites draw with plain copies (a
    // software renderer's flip path is slow); the other three are made when first needed.
    struct Sheet {
        std::string path;
        Texture forms[4];
        bool tried[4] = {false, false, false, false};
        int width = 0;
    };
    // A sprite renderer as it reaches the world picture this frame.
    struct Placed {
        const SpriteRenderer* renderer;
        const SpriteInfo* info;
        Sheet* sheet;
        uint64_t look;
        SDL_Rect bounds;
        // The parts drawn stretched, which a clip would sample differently: they are drawn whole.
        std::array<SDL_Rect, 4> stretched;
        int stretchedCount;
    };
    struct Screen {
        float x;
        float y;
    };

    Sheet* sheet(const std::string& p_path);
    SDL_Texture* form(Sheet& p_sheet, bool p_white, bool p_mirrored);
    bool prepareTexture(Texture& p_texture, int p_width, int p_height);
    Screen toScreen(Vec3 p_world) const;
    void place(const std::vector<const SpriteRenderer*>& p_renderers);
    bool placeOne(const SpriteRenderer& p_renderer, Placed& p_placed) const;
    // Fills the world's dirty region from what changed since the last frame; true when all of it must be drawn.
    bool findChanges();
    void widenOverInexact(DirtyRegion& p_region) const;
    void drawWorld(const SDL_Rect& p_clip);
    void drawPlaced(const Placed& p_placed);
    void drawClipped(const Placed& p_placed, SDL_Texture* p_texture, SDL_Texture* p_mirrored);
    void drawSimple(const Placed& p_placed, SDL_Texture* p_texture, SDL_Texture* p_mirrored);
    void drawTiled(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    void drawSliced(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    SDL_FRect maskRect(const SpriteMask& p_mask) const;
    void fill(const SDL_Rect& p_rect, const Color& p_color);

    SDL_Renderer* m_renderer;
    Engine& m_engine;
    // The world at one art pixel per texel, and the window it is scaled into under the interface.
    Texture m_world;
    Texture m_window;
    std::map<std::string, Sheet> m_sheets;
    std::set<std::string> m_reportedMissing;
    std::vector<const SpriteMask*> m_masks;
    std::vector<Placed> m_placed;
    std::vector<Placed> m_lastPlaced;
    std::unordered_map<const SpriteRenderer*, size_t> m_lastIndex;
    DirtyRegion m_worldDirty;
    DirtyRegion m_windowDirty;
    SDL_Rect m_clip{0, 0, 0, 0};
    float m_ppu = 1.0f;
    int m_width = 0;
    int m_height = 0;
    uint64_t m_lastSceneLook = 0;
    bool m_haveWorld = false;
    float m_redrawnShare = 0.0f;
    CanvasRenderer m_canvas;
};

} // namespace cv

#pragma once

#include "core/Math.h"

#include <SDL.h>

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
// order, with nearest-neighbour scaling so the pixel art stays crisp.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* p_renderer, Engine& p_engine);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw();
    // Sprites drawn in the last frame; a blank screen shows up as zero.
    int spritesDrawn() const { return m_drawn; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* p_texture) const { SDL_DestroyTexture(p_texture); }
    };
    struct Sheet {
        std::unique_ptr<SDL_Texture, TextureDeleter> normal;
        std::unique_ptr<SDL_Texture, TextureDeleter> white;
    };
    struct Screen {
        float x;
        float y;
    };

    const Sheet* sheet(const std::string& p_path);
    Screen toScreen(Vec3 p_world) const;
    void drawRenderer(const SpriteRenderer& p_renderer);
    void drawClipped(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    void drawSimple(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    void drawTiled(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    void drawSliced(const SpriteRenderer& p_renderer, const SpriteInfo& p_info, SDL_Texture* p_texture);
    SDL_FRect maskRect(const SpriteMask& p_mask) const;

    SDL_Renderer* m_renderer;
    Engine& m_engine;
    std::map<std::string, Sheet> m_sheets;
    std::set<std::string> m_reportedMissing;
    std::vector<const SpriteMask*> m_masks;
    float m_ppu = 1.0f;
    int m_width = 0;
    int m_height = 0;
    int m_drawn = 0;
};

} // namespace cv

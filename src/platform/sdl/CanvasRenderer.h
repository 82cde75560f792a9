#pragma once

#include "core/Canvas.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace cv {

class Engine;
struct SpriteInfo;

// Draws the interface canvases over the world at window resolution: pictures (stretched, or
// sliced when their sprite has borders), texts in the bitmap font, buttons tinted by their state.
class CanvasRenderer {
public:
    // The sheet texture for an image file of the content folder, or null.
    using SheetLookup = std::function<SDL_Texture*(const std::string& p_sheet)>;

    CanvasRenderer(SDL_Renderer* p_renderer, Engine& p_engine, SheetLookup p_sheets);

    // Lays out every active canvas for this frame; the hash covers all that reaches the screen, so
    // an animating interface counts as a change.
    uint64_t prepare();
    void draw();
    int elementsDrawn() const { return m_drawn; }

private:
    struct Prepared {
        const Canvas* canvas;
        float scale;
        float screenHeight;
        std::vector<CanvasElement> layout;
    };
    SDL_FRect toScreen(const Prepared& p_canvas, const Rect& p_rect) const;
    void drawImage(const Prepared& p_canvas, const CanvasElement& p_element);
    void drawFocus(const Prepared& p_canvas, const CanvasElement& p_element);
    void drawText(const Prepared& p_canvas, const CanvasElement& p_element);
    void drawSliced(SDL_Texture* p_texture, const SpriteInfo& p_info, const SDL_FRect& p_dst, float p_border);

    SDL_Renderer* m_renderer;
    Engine& m_engine;
    SheetLookup m_sheets;
    std::vector<Prepared> m_prepared;
    std::set<std::string> m_reportedMissing;
    int m_drawn = 0;
};

} // namespace cv

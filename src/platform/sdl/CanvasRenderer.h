#pragma once

#include "core/Canvas.h"
#include "platform/sdl/DirtyRegion.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace cv {

class Engine;
class Text;
struct SpriteInfo;

// Draws the interface canvases over the world at window resolution: pictures (stretched, or
// sliced when their sprite has borders), texts in the bitmap font, buttons tinted by their state.
class CanvasRenderer {
public:
    // The sheet texture for an image file of the content folder, or null.
    using SheetLookup = std::function<SDL_Texture*(const std::string& p_sheet)>;

    CanvasRenderer(SDL_Renderer* p_renderer, Engine& p_engine, SheetLookup p_sheets);

    // Lays out every active canvas for this frame and adds to p_changed where an element looks
    // different from the last frame (an animating interface counts as a change); true when every
    // part must be drawn again.
    bool prepare(DirtyRegion& p_changed);
    // p_rect grown over every element it touches, which is drawn whole so a stretched picture shows no seam.
    SDL_Rect widened(const SDL_Rect& p_rect) const;
    // The elements under p_clip, which the caller has set as the clip.
    void draw(const SDL_Rect& p_clip);
    int elementsDrawn() const { return m_drawn; }

private:
    struct Prepared {
        const Canvas* canvas;
        float scale;
        float screenHeight;
        std::vector<CanvasElement> layout;
    };
    // An element as the last frame drew it.
    struct Item {
        const SceneObject* object;
        uint64_t look;
        SDL_Rect bounds;
    };
    struct TextPlace {
        int x;
        int y;
        int scale;
        int width;
    };
    SDL_FRect toScreen(const Prepared& p_canvas, const Rect& p_rect) const;
    SDL_FRect focusRect(const Prepared& p_canvas, const SDL_FRect& p_rect) const;
    TextPlace placeText(const Prepared& p_canvas, const CanvasElement& p_element, const Text& p_text) const;
    void drawImage(const Prepared& p_canvas, const CanvasElement& p_element);
    void drawFocus(const Prepared& p_canvas, const CanvasElement& p_element);
    void drawText(const Prepared& p_canvas, const CanvasElement& p_element);
    void drawSliced(SDL_Texture* p_texture, const SpriteInfo& p_info, const SDL_FRect& p_dst, float p_border);

    SDL_Renderer* m_renderer;
    Engine& m_engine;
    SheetLookup m_sheets;
    std::vector<Prepared> m_prepared;
    std::vector<Item> m_items;
    std::set<std::string> m_reportedMissing;
    int m_drawn = 0;
};

} // namespace cv

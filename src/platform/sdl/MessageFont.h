#pragma once

#include <SDL.h>

#include <string>

namespace cv {

// A small 5x7 pixel font drawn from code, for messages the player must see (a level that cannot be
// read) before any art has loaded.
class MessageFont {
public:
    static constexpr int GLYPH_W = 5;
    static constexpr int GLYPH_H = 7;
    // The game's text is set in capitals; a path or a message naming one keeps its case.
    enum class Case { Upper, AsWritten };
    // Draws p_text with its top-left at (p_x, p_y), each font pixel p_scale screen pixels, wrapping at
    // p_maxWidth. Returns the height used.
    static int draw(SDL_Renderer* p_renderer, const std::string& p_text, int p_x, int p_y, int p_scale, int p_maxWidth,
                    SDL_Color p_color, Case p_case = Case::Upper);
};

} // namespace cv

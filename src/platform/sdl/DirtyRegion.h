#pragma once

#include <SDL.h>

#include <vector>

namespace cv {

// The parts of a picture to draw again, as a few rectangles: overlapping or touching ones are joined,
// and past a handful they are all joined into one, so a busy frame is not drawn piece by piece.
class DirtyRegion {
public:
    static constexpr size_t MAX_RECTS = 8;

    void clear() { m_rects.clear(); }
    // Empty rectangles are left out.
    void add(const SDL_Rect& p_rect);
    const std::vector<SDL_Rect>& rects() const { return m_rects; }
    bool empty() const { return m_rects.empty(); }
    // The pixels covered, counting overlaps once per rectangle.
    long long area() const;

private:
    std::vector<SDL_Rect> m_rects;
};

// The smallest rectangle holding both; an empty one holds nothing.
SDL_Rect unite(const SDL_Rect& p_a, const SDL_Rect& p_b);
bool overlaps(const SDL_Rect& p_a, const SDL_Rect& p_b);

} // namespace cv

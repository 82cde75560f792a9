/*
 * Keeps a short list of rectangles in which no two touch. add merges each new one into whatever it
 * meets, and unite gives the bounding box for every merge.
 */
#include "platform/sdl/DirtyRegion.h"

#include <algorithm>

namespace cv {

namespace {

// Shared edges count: a rectangle ending at x = 10 touches one starting there, whereas overlaps
// says no.
bool touches(const SDL_Rect& p_a, const SDL_Rect& p_b) {
    return p_a.x <= p_b.x + p_b.w && p_b.x <= p_a.x + p_a.w && p_a.y <= p_b.y + p_b.h && p_b.y <= p_a.y + p_a.h;
}

} // namespace

SDL_Rect unite(const SDL_Rect& p_a, const SDL_Rect& p_b) {
    if (p_a.w <= 0 || p_a.h <= 0) return p_b;
    if (p_b.w <= 0 || p_b.h <= 0) return p_a;
    int l_x0 = std::min(p_a.x, p_b.x), l_y0 = std::min(p_a.y, p_b.y);
    int l_x1 = std::max(p_a.x + p_a.w, p_b.x + p_b.w), l_y1 = std::max(p_a.y + p_a.h, p_b.y + p_b.h);
    return {l_x0, l_y0, l_x1 - l_x0, l_y1 - l_y0};
}

bool overlaps(const SDL_Rect& p_a, const SDL_Rect& p_b) {
    return p_a.w > 0 && p_a.h > 0 && p_b.w > 0 && p_b.h > 0 && p_a.x < p_b.x + p_b.w && p_b.x < p_a.x + p_a.w &&
           p_a.y < p_b.y + p_b.h && p_b.y < p_a.y + p_a.h;
}

// Each join restarts the scan, because the grown rectangle may reach ones already passed over.
void DirtyRegion::add(const SDL_Rect& p_rect) {
    if (p_rect.w <= 0 || p_rect.h <= 0) return;
    SDL_Rect l_rect = p_rect;
    // A joined rectangle may now touch others: join until none does.
    for (bool l_joined = true; l_joined;) {
        l_joined = false;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            if (!touches(m_rects[i], l_rect)) continue;
            l_rect = unite(m_rects[i], l_rect);
            m_rects.erase(m_rects.begin() + static_cast<long>(i));
            l_joined = true;
            break;
        }
    }
    m_rects.push_back(l_rect);
    // A ninth separate rectangle collapses the list to one bounding box. Starting from an empty
    // l_all works because unite ignores empty rectangles.
    if (m_rects.size() > MAX_RECTS) {
        SDL_Rect l_all{0, 0, 0, 0};
        for (const SDL_Rect& l_r : m_rects) l_all = unite(l_all, l_r);
        m_rects.assign(1, l_all);
    }
}

long long DirtyRegion::area() const {
    long long l_area = 0;
    // Widened before multiplying, so a large rectangle cannot overflow int.
    for (const SDL_Rect& l_r : m_rects) l_area += static_cast<long long>(l_r.w) * l_r.h;
    return l_area;
}

} // namespace cv

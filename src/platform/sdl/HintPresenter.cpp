/*
 * Runs one hint request from key press to screen. ask records the level and its undo count and
 * starts the worker; update, once a frame, collects the result and compares the undo count to see
 * whether the player has moved since; draw shows the working sign or the line.
 */
#include "platform/sdl/HintPresenter.h"

#include "entities/Player.h"
#include "game/GameController.h"
#include "game/HintMarker.h"
#include "map/MapController.h"
#include "platform/sdl/MessageFont.h"

#include <algorithm>

namespace cv {

namespace {

// Finds the level's marker or adds one, so repeated hints reuse the same component.
HintMarker& markerOf(GameController& p_level) {
    if (auto* l_marker = p_level.object().getComponent<HintMarker>()) return *l_marker;
    return p_level.object().addComponent<HintMarker>();
}

} // namespace

void HintPresenter::ask(GameController* p_level) {
    if (!p_level || p_level->isPaused() || m_worker.running()) return;
    Player* l_hunter = p_level->player();
    if (!l_hunter || !l_hunter->active) return;
    std::string l_moves = p_level->movesSoFar();
    m_level = p_level;
    m_undoCount = p_level->map().getUndoCount();
    m_line.clear();
    m_shownMove = 0;
    // A '?' in the record stands for an unknown move, and the search needs the full list. The line
    // stays until the undo count changes.
    if (l_moves.find('?') != std::string::npos) {
        m_line = "no hint: the moves so far are not known";
        return;
    }
    markerOf(*p_level).clear();
    m_worker.start(p_level->levelJson(), std::move(l_moves));
}

void HintPresenter::update(GameController* p_level) {
    ++m_frames;
    // While a level is open that no hint was asked for, m_level is null and this branch runs every
    // frame, so a search that finishes late is still taken and dropped.
    if (p_level != m_level) {
        // Another level (or none): what was asked for is void.
        m_level = nullptr;
        m_line.clear();
        m_shownMove = 0;
#ifdef __EMSCRIPTEN__
        m_worker.cancel();
#endif
        m_worker.take();
        return;
    }
    if (!m_level) return;
    const bool l_moved = m_level->map().getUndoCount() != m_undoCount;
#ifdef __EMSCRIPTEN__
    if (l_moved) m_worker.cancel();
    else m_worker.work(SLICE_SECONDS);
#endif
    if (std::optional<Hint> l_hint = m_worker.take()) {
        if (l_moved) return; // he went on without it
        // A move of 0 means none was found, and the line says why. A found move leaves the line
        // empty unless the search gave up early.
        if (l_hint->move != 0) markerOf(*m_level).show(*m_level, l_hint->move);
        m_shownMove = l_hint->move;
        if (l_hint->move == 0) m_line = l_hint->note.empty() ? "no way on from here: undo" : l_hint->note;
        else if (l_hint->gaveUp) m_line = "hint " + l_hint->note;
        return;
    }
    if (l_moved) m_shownMove = 0;
    if (l_moved && !m_worker.running()) m_line.clear();
}

void HintPresenter::draw(SDL_Renderer* p_renderer) const {
    if (!visible()) return;
    int l_w = 0, l_h = 0;
    SDL_GetRendererOutputSize(p_renderer, &l_w, &l_h);
    // A height of 1080 gives scale 4; anything below 810 gets the minimum of 2.
    const int l_scale = std::max(2, l_h / 270);
    std::string l_text = m_line;
    // The dots step every eight frames: one for frames 0 to 7, two for 8 to 15, three for 16 to
    // 23, then one again.
    if (m_worker.running()) l_text = "hint" + std::string(static_cast<size_t>(1 + (m_frames / 8) % 3), '.');
    const int l_x = l_scale * 6;
    const int l_y = l_h - l_scale * (MessageFont::GLYPH_H + 6);
    // A dark band under the letters keeps them readable on any background.
    SDL_Rect l_band{l_x - l_scale * 2, l_y - l_scale * 2,
                    std::min(l_w - l_x, static_cast<int>(l_text.size()) * (MessageFont::GLYPH_W + 1) * l_scale + l_scale * 4),
                    (MessageFont::GLYPH_H + 4) * l_scale};
    SDL_SetRenderDrawBlendMode(p_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(p_renderer, 10, 8, 20, 170);
    SDL_RenderFillRect(p_renderer, &l_band);
    MessageFont::draw(p_renderer, l_text, l_x, l_y, l_scale, l_w - l_x * 2, SDL_Color{230, 210, 160, 255});
}

} // namespace cv

/*
 * Places a translucent sprite under the map's object to show one move ahead, then pulses its alpha
 * each frame. show() replaces an earlier ghost and stores the undo count; frameUpdate() removes
 * the ghost once the count differs or the hunter is gone or inactive.
 */
#include "game/HintMarker.h"

#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

namespace {
constexpr const char* STAKE_SPRITE = "missiles/stake_fly_0";

Vec2 stepOf(char p_move) {
    switch (p_move) {
    case 'L': return Vec2::left();
    case 'R': return Vec2::right();
    case 'U': return Vec2::up();
    case 'D': return Vec2::down();
    default: return Vec2::zero();
    }
}
} // namespace

void HintMarker::show(GameController& p_controller, char p_move) {
    clear();
    Player* l_hunter = p_controller.player();
    if (!l_hunter || !l_hunter->renderer()) return;
    m_controller = &p_controller;
    m_undoCount = p_controller.map().getUndoCount();
    m_seconds = 0.0;
    SpriteRenderer& l_shown = *l_hunter->renderer();
    SceneObject& l_ghost = p_controller.map().object().createChild("hint");
    auto& l_sprite = l_ghost.addComponent<SpriteRenderer>();
    l_sprite.sortingOrder = l_shown.sortingOrder + 2;
    if (p_move == 'T') {
        l_sprite.sprite = STAKE_SPRITE;
        l_sprite.flipX = l_hunter->looking.x < 0.0f;
        l_ghost.setWorldPosition(Vec3(l_hunter->position + l_hunter->looking, 0.0f));
    } else {
        l_sprite.sprite = l_shown.sprite;
        l_sprite.flipX = l_shown.flipX;
        l_ghost.setLocalScale(l_hunter->object().localScale());
        // A sideways move takes the sign of the x scale from the move itself, not from the way the
        // hunter faces now.
        if (p_move == 'L') l_ghost.setLocalScale({-std::abs(l_hunter->object().localScale().x), 1.0f, 1.0f});
        if (p_move == 'R') l_ghost.setLocalScale({std::abs(l_hunter->object().localScale().x), 1.0f, 1.0f});
        l_ghost.setWorldPosition(l_shown.object().worldPosition() + Vec3(stepOf(p_move), 0.0f));
    }
    l_sprite.color = Color{1, 1, 1, HIGH_ALPHA};
    m_ghost = &l_ghost;
}

void HintMarker::clear() {
    // The map's object is the ghost's parent and may have taken it down already, so the engine is
    // asked before the pointer is used.
    if (m_ghost && engine().isAlive(m_ghost)) m_ghost->destroy();
    m_ghost = nullptr;
}

void HintMarker::frameUpdate() {
    if (!m_ghost || !m_controller) return;
    Player* l_hunter = m_controller->player();
    if (!engine().isAlive(m_ghost) || !l_hunter || !l_hunter->active || m_controller->map().getUndoCount() != m_undoCount) {
        clear();
        return;
    }
    m_seconds += engine().clock().unscaledDeltaTime();
    // The sine is mapped to 0..1 over BREATH_SECONDS: 0.3 s after show() the phase is 1 and alpha
    // 0.6, at 0.9 s it is 0 and alpha 0.25.
    float l_phase = static_cast<float>(0.5 + 0.5 * std::sin(m_seconds * 6.2831853 / BREATH_SECONDS));
    if (auto* l_sprite = m_ghost->getComponent<SpriteRenderer>()) l_sprite->color.a = LOW_ALPHA + (HIGH_ALPHA - LOW_ALPHA) * l_phase;
}

} // namespace cv

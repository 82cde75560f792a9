/*
 * A pickup that is collected when the player stands on its cell, and put back when a restored
 * state makes it active again. Collecting hides the sprite and sends a cross to the HUD; restoring
 * reverses both.
 */
#include "entities/Bonus.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

namespace {
constexpr int BONUS_RENDER_OFFSET = 6;
} // namespace

// The requested layer is ignored: a bonus is placed on the physics layer.
void Bonus::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::BONUS;
    if (!m_keepRenderOrder) setRenderOrder(BONUS_RENDER_OFFSET);
}

void Bonus::checkCollision(bool /*p_init*/) {
    Player* l_hunter = m_controller->player();
    if (l_hunter && l_hunter->position == position) collect();
}

void Bonus::collect() {
    // Prevents a second call from adding another cross.
    if (!active) return;
    playSound("Gameplay/CollectCross");
    if (m_renderer) m_renderer->object().setActive(false);
    active = false;
    m_controller->animateCrossToHud(position);
}

void Bonus::applyMeta(const Meta& p_meta) {
    // Read before the base restores the state. Only a change from hidden to active takes a cross
    // back, so restoring an uncollected bonus leaves the count alone.
    bool l_wasHidden = m_renderer && !m_renderer->object().activeSelf();
    Entity::applyMeta(p_meta);
    if (!m_renderer) return;
    m_renderer->object().setActive(active);
    if (active && l_wasHidden) {
        if (m_animator) m_animator->Play("IDLE");
        m_controller->removeCrossFromContainer();
    }
}

} // namespace cv

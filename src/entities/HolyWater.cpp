#include "entities/HolyWater.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "entities/Character.h"
#include "map/MapController.h"

namespace cv {

void HolyWater::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::ENTITY_LAYER);
    id = EntityLayer::HOLY_WATER;
    setRenderOrder(2);
    if (m_animator) m_animator->Play("idle");
}

void HolyWater::planMove() {
    direction = Vec2::down();
    const Vec2 l_below = position + Vec2::down();
    if (m_map->hasEntity(MapController::PHYSICS_LAYER, l_below) ||
        m_map->isEntity(MapController::ENTITY_LAYER, l_below, EntityLayer::CRATE)) {
        death();
        return;
    }
    // It falls through the hunter and monsters and holds no cell.
    position += Vec2::down();
}

void HolyWater::checkCollision(bool /*p_init*/) {
    // Only the vampire lord and his brides carry the CHASER bit.
    auto l_vampire = dynamic_cast<Character*>(m_map->getEntity(MapController::ENTITY_LAYER, position));
    if (!l_vampire || (l_vampire->id & EntityLayer::CHASER) == 0) return;
    death();
    l_vampire->hit();
}

void HolyWater::death() {
    playDistanceSound("Gameplay/Splash", 0.3f);
    if (m_renderer) m_renderer->sortingOrder = 1000;
    if (m_animator) m_animator->Play("splash");
    active = false;
}

void HolyWater::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    // The restore enters it at its cell; holy water never holds one. What else stands there stays.
    if (m_map->getEntity(MapController::ENTITY_LAYER, position) == this)
        m_map->removeEntity(MapController::ENTITY_LAYER, *this);
}

} // namespace cv

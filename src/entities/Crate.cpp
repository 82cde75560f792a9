/*
 * Makes a crate fall, put out fireballs and, as a swap statue, change places with the hunter. The
 * swap has two stages: activateSwapStatue() stops input and exchanges the map cells, then
 * finishSwap() exchanges positions and scene objects and gives input back.
 */
#include "entities/Crate.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <utility>

namespace cv {

void Crate::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    m_isSwapStatue = json::boolOr(p_settings, "m_isSwapStatue", m_isSwapStatue);
}

void Crate::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = EntityLayer::CRATE;
    falls = true;
    team = PLAYER;
    indestructible = true;
    material = EntityMaterial::WOOD;
    setRenderOrder(1);
    if (m_isSwapStatue && m_animator) m_animator->Play("idle");
}

void Crate::planMove() {
    // The result is not needed: fallCheck() turns direction down if the crate can fall, and
    // otherwise the direction it already has is stepped.
    fallCheck(true);
    Entity::planMove();
}

void Crate::checkCollision(bool /*p_init*/) {
    // Pushed or dropped into a fireball.
    if (Entity* l_fireball = m_map->getEntity(MapController::ENEMY_MISSILE_LAYER, position)) l_fireball->death();
}

void Crate::activateSwapStatue() {
    Player* l_hunter = m_controller ? m_controller->player() : nullptr;
    if (!l_hunter) {
        Log::warning(format("{0}: no hunter to trade places with", object().name()));
        return;
    }
    m_controller->m_stopInput = true;
    const Vec2 l_statueCell = position;
    const Vec2 l_hunterCell = l_hunter->position;
    // Both leave before either enters, so neither meets the other in its new cell. The cells are
    // passed explicitly because the positions stay old until finishSwap().
    m_map->removeEntity(MapController::ENTITY_LAYER, *this, l_statueCell);
    m_map->removeEntity(MapController::ENTITY_LAYER, *l_hunter, l_hunterCell);
    m_map->addEntity(MapController::ENTITY_LAYER, *l_hunter, l_statueCell);
    m_map->addEntity(MapController::ENTITY_LAYER, *this, l_hunterCell);
    // Until "break" ends the map already holds the swap while the positions do not.
    if (!m_animator || !m_animator->PlayWithCallBack("break", [this] { finishSwap(); })) {
        Log::warning(format("{0} cannot play \"break\"; swapping at once", object().name()));
        // Without this direct call input would stay stopped, as no callback would come.
        finishSwap();
    }
}

void Crate::finishSwap() {
    Player* l_hunter = m_controller ? m_controller->player() : nullptr;
    m_controller->m_stopInput = false;
    if (m_animator) m_animator->Play("idle");
    if (!l_hunter) return;
    std::swap(position, l_hunter->position);
    // Kept before the next line overwrites it, since the hunter goes there.
    const Vec3 l_statueWorld = object().worldPosition();
    object().setWorldPosition(l_hunter->object().worldPosition());
    l_hunter->object().setWorldPosition(Vec3(l_statueWorld.x, l_statueWorld.y, 0.0f));
}

} // namespace cv

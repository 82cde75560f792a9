/*
 * Moves a hatch between two states told apart by m_spawning. While shut, a player in its cell
 * opens it; while open, it waits until that cell is empty of entities and player missiles, then
 * creates a walker there and shuts again. The flag is stored in the Meta, so restoring one brings
 * back both the state and the matching animation.
 */
#include "entities/SpawnWalker.h"

#include "animation/SpriteAnimation.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void SpawnWalker::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::SPAWN_WALKER;
    team = ENEMY;
    setRenderOrder(6);
    m_spawning = false;
}

void SpawnWalker::checkCollision(bool p_init) {
    if (p_init) return;
    if (!m_spawning) {
        if (m_map->isEntity(MapController::ENTITY_LAYER, position, EntityLayer::PLAYER)) {
            m_spawning = true;
            if (m_animator) m_animator->Play("OPEN");
            playSound("Vampire/Spawn");
        }
        return;
    }
    // Opening and spawning cannot share a call, because the branch above returns. A stake in the
    // cell delays the walker just as a body does.
    if (m_map->hasEntity(MapController::ENTITY_LAYER, position) ||
        m_map->hasEntity(MapController::PLAYER_MISSILE_LAYER, position))
        return;
    const Player* l_hunter = m_controller->player();
    // The new vampire faces the hunter's side.
    const float l_scaleX = l_hunter && l_hunter->position.x > position.x ? 1.0f : -1.0f;
    m_map->createWalker(position, l_scaleX);
    m_spawning = false;
    if (m_animator) m_animator->Play("CLOSE");
}

Meta SpawnWalker::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::SPAWNING, m_spawning);
    return l_meta;
}

void SpawnWalker::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    m_spawning = p_meta.get<bool>(MetaKey::SPAWNING, m_spawning);
    if (m_animator) m_animator->Play(m_spawning ? "OPENED" : "CLOSED");
}

} // namespace cv

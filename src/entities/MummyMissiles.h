#pragma once

#include "entities/Entity.h"
#include "map/MapController.h"

namespace cv::mummy {

// Only fire hurts a mummy: a stake that has passed a flame, or any fireball.
inline bool isBurning(const Entity& p_missile) {
    return p_missile.isOnFire() || p_missile.material == EntityMaterial::FIRE;
}

// A stake in the cell first, else a fireball.
inline Entity* missileAt(const MapController& p_map, Vec2 p_position) {
    Entity* l_stake = p_map.getEntity(MapController::PLAYER_MISSILE_LAYER, p_position);
    if (l_stake && l_stake->missile) return l_stake;
    Entity* l_fireball = p_map.getEntity(MapController::ENEMY_MISSILE_LAYER, p_position);
    return l_fireball && l_fireball->missile ? l_fireball : nullptr;
}

} // namespace cv::mummy

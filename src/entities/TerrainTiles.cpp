/*
 * Sets up tiles that differ mainly in the id, material or draw order they carry. Each initialize
 * runs the Entity set-up first and then writes its own values on top. Water and FireTile ignore
 * the layer they are given and use the physics layer.
 */
#include "entities/TerrainTiles.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

namespace {
constexpr int ODD_COLUMN_FIRST_FRAME = 5;
constexpr int SPIKES_RENDER_OFFSET = 11;
} // namespace

void playPhaseShiftedIdle(SpriteAnimation* p_animator, Vec2 p_position) {
    if (!p_animator) return;
    // Comparing with 0 rather than 1 also catches odd negative columns, where % gives -1.
    bool l_odd = static_cast<long>(std::lround(p_position.x)) % 2 != 0;
    p_animator->playFrom = l_odd ? ODD_COLUMN_FIRST_FRAME : 0;
    p_animator->Play("idle");
    // Put back to 0 so the shift does not stay on the animator for later plays.
    p_animator->playFrom = 0;
}

void Ledge::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = PhysicsLayer::LEDGE;
}

void NoStakeWall::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    // Both bits are set, so a bit test for either one matches this tile.
    id = PhysicsLayer::WALL | PhysicsLayer::NO_STAKE;
}

void WoodEntity::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    material = EntityMaterial::WOOD;
}

void Spikes::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = PhysicsLayer::SPIKES;
    if (!m_keepRenderOrder) setRenderOrder(SPIKES_RENDER_OFFSET);
}

void Water::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::WATER;
    if (m_renderer) m_renderer->sortingOrder = SORTING_ORDER;
    playPhaseShiftedIdle(m_animator, position);
}

void FireTile::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::NO_COLLISION;
    material = EntityMaterial::FIRE;
}

} // namespace cv

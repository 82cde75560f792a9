/*
 * Moves an enemy along a route without keeping an entry in the map. setNodes and update both call
 * leaveMap to drop the entry made at construction, and step then changes the position alone.
 * Contact is found by asking for the hunter, in the cell ahead in planMove and in its own cell in
 * checkCollision.
 */
#include "entities/Ghost.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "entities/OffMapRestore.h"
#include "entities/Player.h"
#include "map/MapController.h"

namespace cv {

void Ghost::initialize(GameController& p_controller, int p_layer) {
    PathCharacter::initialize(p_controller, p_layer);
    team = ENEMY;
    falls = false;
    m_reverseFlip = true;
    if (m_renderer) m_renderer->sortingOrder = SORTING_ORDER;
    if (m_animator) m_animator->Play("IDLE");
}

void Ghost::setNodes(const std::vector<Vec2>& p_path) {
    PathCharacter::setNodes(p_path);
    faceRoute();
    leaveMap();
}

void Ghost::update() {
    // Construction entered it like any entity; a ghost without a route gets no setNodes to leave.
    leaveMap();
    PathCharacter::update();
}

void Ghost::leaveMap() {
    // Removes the entry only if it is the ghost's own, so repeated calls do no harm to another
    // entity in that cell.
    if (m_map->getEntity(layer, position) == this) m_map->removeEntity(layer, *this);
}

void Ghost::planMove() {
    findPathDirection();
    if (Player* l_hunter = hunterAt(position + direction)) {
        setKilledPlayer();
        l_hunter->hit();
        return;
    }
    // No canMove test comes first, which is what lets the ghost pass through walls.
    step(direction);
}

void Ghost::step(Vec2 p_direction) {
    position += p_direction;
    m_targetPoint = position;
}

void Ghost::checkCollision(bool /*p_init*/) {
    if (Player* l_hunter = hunterAt(position)) l_hunter->hit();
}

void Ghost::animate() {
    if (m_animator && m_animator->currentAnimationName() != "IDLE") m_animator->Play("IDLE");
}

void Ghost::applyMeta(const Meta& p_meta) {
    restoreOffMap(*this, *m_map, p_meta, [&] { PathCharacter::applyMeta(p_meta); });
}

} // namespace cv

/*
 * Flies a route one step per planMove call. The direction comes from the route, the hunter in the
 * cell ahead is hit instead of entered, and otherwise the map decides whether the step is made.
 */
#include "entities/Flyer.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "entities/Player.h"
#include "map/MapController.h"

namespace cv {

void Flyer::initialize(GameController& p_controller, int p_layer) {
    PathCharacter::initialize(p_controller, p_layer);
    id = EntityLayer::FLYER;
    team = ENEMY;
    falls = false;
    m_reverseFlip = true;
    if (m_renderer) m_renderer->sortingOrder = SORTING_ORDER;
    if (m_animator) m_animator->Play("IDLE");
}

void Flyer::setNodes(const std::vector<Vec2>& p_path) {
    PathCharacter::setNodes(p_path);
    // Comes after the base call, because the facing is taken from the route just stored.
    faceRoute();
}

void Flyer::planMove() {
    findPathDirection();
    if (Player* l_hunter = hunterAt(position + direction)) {
        setKilledPlayer();
        l_hunter->hit();
        return;
    }
    // Blocked: the same point is tried again next turn.
    if (m_map->canMove(*this, direction)) step(direction);
}

void Flyer::animate() {
    // The active test keeps IDLE from replacing DEATH once the bat is inactive.
    if (active && m_animator && m_animator->currentAnimationName() != "IDLE") m_animator->Play("IDLE");
}

void Flyer::death() {
    PathCharacter::death();
    if (m_animator) m_animator->Play("DEATH");
    playDistanceSound("Bat/Death", 1.0f, 6);
}

} // namespace cv

/*
 * Calls sink() on the hunter at each collision check that finds him in the entity layer's cell
 * directly above; another occupant of that cell is ignored.
 */
#include "entities/Quicksand.h"

#include "core/SpriteRenderer.h"
#include "entities/Player.h"
#include "entities/TerrainTiles.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void Quicksand::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    playPhaseShiftedIdle(m_animator, position);
}

void Quicksand::update() {
    Entity::update();
    // Assigned after the base update, so an order set there does not last.
    if (m_renderer) m_renderer->sortingOrder = SORTING_ORDER;
}

void Quicksand::checkCollision(bool /*p_init*/) {
    Player* l_hunter = m_controller->player();
    if (l_hunter && m_map->getEntity(MapController::ENTITY_LAYER, position + Vec2::up()) == l_hunter)
        l_hunter->sink();
}

} // namespace cv

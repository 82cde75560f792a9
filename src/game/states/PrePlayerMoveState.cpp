#include "game/states/PrePlayerMoveState.h"

#include "entities/Entity.h"
#include "game/GameStateController.h"
#include "map/MapController.h"

namespace cv {

void PrePlayerMoveState::start() {
    std::vector<Entity*>& l_list = m_map.playerEntities;
    for (size_t i = 0; i < l_list.size(); ++i) {
        Entity* l_entity = l_list[i];
        // A pushed crate was planned with the hunter already.
        if (l_entity->active && !l_entity->pushed) l_entity->planMove();
        l_entity->pushed = false;
    }
    m_stateController.setState(GameStateDefinition::PLAYER_MOVE);
}

} // namespace cv

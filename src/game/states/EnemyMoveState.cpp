#include "game/states/EnemyMoveState.h"

#include "entities/Character.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void EnemyMoveState::update() {
    if (!m_player) return;
    Player& l_hunter = *m_player;
    std::vector<Entity*>& l_list = m_map.enemyEntities;
    for (size_t i = 0; i < l_list.size(); ++i)
        if (l_list[i]->active) l_list[i]->move();
    --turnCount();
    ++turnFrames();
    if (turnCount() > 0) return;

    m_map.entityCollisionCheck(m_map.enemyEntities, false);
    if (m_stateController.current() == GameStateDefinition::FINISH) return;
    m_controller.enemyWalkPhase = 1 - m_controller.enemyWalkPhase;
    if (!l_hunter.active) {
        m_controller.death();
        return;
    }
    // His own step is over. Still pointing up after a jump, the fall check would refuse and leave
    // him hanging in the air until his next move; the jump is meant to drop back as a turn of its own.
    if (l_hunter.direction == Vec2::up()) l_hunter.direction = Vec2::zero();
    if (l_hunter.fallCheck(true)) {
        // Each cell of a fall is a full turn in which the monsters move again.
        l_hunter.planMove();
        turnCount() = GameController::TURN_DELAY;
        m_stateController.setState(GameStateDefinition::PRE_PLAYER_MOVE);
        return;
    }
    l_hunter.checkForHeadStep();
    m_stateController.setState(GameStateDefinition::IDLE);
}

} // namespace cv

/*
 * Moves the hunter and the active objects of playerEntities once per update until turnCount() runs
 * out. Then it settles the turn in a fixed order: collisions, directions, walk phase, death or
 * finish, and last planMonsters() with the switch to ENEMY_MOVE. The monsters are thus planned
 * after the hunter's side has moved.
 */
#include "game/states/PlayerMoveState.h"

#include "entities/Character.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void PlayerMoveState::update() {
    if (!m_player) return;
    Player& l_hunter = *m_player;
    l_hunter.move();
    std::vector<Entity*>& l_list = m_map.playerEntities;
    for (size_t i = 0; i < l_list.size(); ++i)
        if (l_list[i]->active && !l_list[i]->direction.isZero()) l_list[i]->move();
    --turnCount();
    ++turnFrames();
    if (turnCount() > 0) return;

    m_map.entityCollisionCheck(m_map.playerEntities, false);
    l_hunter.checkCollision(false);
    for (Entity* l_entity : m_map.playerEntities) l_entity->direction = Vec2::zero();
    if (!l_hunter.direction.isZero()) m_controller.playerWalkPhase = 1 - m_controller.playerWalkPhase;
    if (!l_hunter.active) {
        m_controller.death();
        return;
    }
    // If FINISH is the current state by now, going on would replace it with ENEMY_MOVE.
    if (m_stateController.current() == GameStateDefinition::FINISH) return;
    planMonsters();
    turnCount() = GameController::TURN_DELAY;
    m_stateController.setState(GameStateDefinition::ENEMY_MOVE);
}

void PlayerMoveState::planMonsters() {
    m_map.secondMove.clear();
    // From the end: the monster made last plans first. Fireballs made meanwhile join at the end
    // and are not walked.
    std::vector<Entity*>& l_enemies = m_map.enemyEntities;
    for (size_t i = l_enemies.size(); i-- > 0;) {
        Entity* l_enemy = l_enemies[i];
        if (!l_enemy->active) continue;
        l_enemy->planMove();
        // Tested after planMove(), so a monster that is inactive or falling by then gets no second
        // plan.
        if (l_enemy->active && l_enemy->doubleMove && !l_enemy->falling) m_map.secondMove.push_back(l_enemy);
    }
    for (size_t i = m_map.secondMove.size(); i-- > 0;) m_map.secondMove[i]->planMove();
}

} // namespace cv

/*
 * Gives the walker its patrol set-up, its look and its place in the kill count. render picks one
 * animation from the dive flag, the ground below and the controller's state. death and onRevive
 * raise and lower the same counter, so a death that is taken back leaves no kill behind.
 */
#include "entities/Walker.h"

#include "animation/SpriteAnimation.h"
#include "core/SpriteRenderer.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void Walker::initWalking(int p_id) {
    id = p_id;
    team = ENEMY;
    falls = true;
    patrolling = true;
    m_reverseFlip = true;
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
}

void Walker::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    initWalking(EntityLayer::WALKER);
    setRenderOrder(4);
    // Without an animator the ids stay -1, and render never plays them.
    if (m_animator)
        m_looks = {m_animator->animationId("DEATH_DIVE"), m_animator->animationId("WALK"),
                   m_animator->animationId("IDLE"), m_animator->animationId("FALL")};
}

void Walker::planMove() { killPatrol(); }

void Walker::render() {
    if (!active) return;
    // Falling is the default and a death dive wins over being grounded; walking shows only during
    // the enemies' move state.
    int l_look = m_looks.fall;
    if (deathDiving)
        l_look = m_looks.deathDive;
    else if (m_map->grounded(position, false, true))
        l_look = m_stateController->current() == GameStateDefinition::ENEMY_MOVE ? m_looks.walk : m_looks.idle;
    if (m_animator) m_animator->playUnlessCurrent(l_look);
    Character::render();
}

void Walker::death() {
    Character::death();
    if (m_renderer) m_renderer->sortingOrder = 2000;
    if (m_animator) m_animator->Play("DEATH");
    m_controller->addVampireKill();
    playDistanceSound("Vampire/Death");
}

void Walker::onRevive() { m_controller->removeVampireKill(); }

} // namespace cv

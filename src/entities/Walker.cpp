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
}

void Walker::planMove() { killPatrol(); }

void Walker::render() {
    if (!active) return;
    std::string l_animation;
    if (deathDiving)
        l_animation = "DEATH_DIVE";
    else if (m_map->grounded(position, false, true))
        l_animation = m_stateController->current() == GameStateDefinition::ENEMY_MOVE ? "WALK" : "IDLE";
    else
        l_animation = "FALL";
    if (m_animator && m_animator->currentAnimationName() != l_animation) m_animator->Play(l_animation);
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

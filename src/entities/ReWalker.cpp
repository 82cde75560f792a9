#include "entities/ReWalker.h"

#include "animation/SpriteAnimation.h"
#include "core/Format.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

int ReWalker::DEAD_DELAY = 3;

namespace {

void playUnlessPlaying(SpriteAnimation* p_animator, const std::string& p_name) {
    if (p_animator && p_animator->currentAnimationName() != p_name) p_animator->Play(p_name);
}

} // namespace

void ReWalker::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::RE_WALKER;
    team = ENEMY;
    falls = true;
    patrolling = true;
    m_reverseFlip = true;
    looking = std::fabs(object().localScale().x - 1.0f) < FLOAT_EPSILON ? Vec2::right() : Vec2::left();
    setRenderOrder(4);
}

void ReWalker::planMove() {
    if (m_deadCount <= 0) {
        killPatrol();
        return;
    }
    const int l_before = m_deadCount--;
    if (l_before != 1) return;
    if (m_map->hasEntity(layer, position)) {
        m_deadCount = 1;  // something rests in its cell: it tries again next turn
        return;
    }
    playDistanceSound("Zombie/Rise");
    m_map->addEntity(layer, *this);
    if (m_animator) m_animator->Play("REANIMATE_0");
}

void ReWalker::move() {
    if (m_deadCount == 0) Character::move();
}

void ReWalker::checkCollision(bool p_init) {
    if (m_deadCount == 0) Character::checkCollision(p_init);
}

void ReWalker::death() {
    playDistanceSound("Zombie/Death");
    deathDiving = false;
    m_animateDeath = true;
    // After a death dive the zombie holds no cell; whatever stands where it landed stays.
    if (m_map->getEntity(layer, position) == this) m_map->removeEntity(layer, *this);
    m_deadCount = DEAD_DELAY;
    direction = Vec2::zero();
    if (m_animator) {
        if (!m_animator->PlayWithCallBack("DEATH", [this] { m_animateDeath = false; })) m_animateDeath = false;
    } else {
        m_animateDeath = false;
    }
    // Killed in the hunter's half: the enemy planning of this same step counts once at once.
    if (m_stateController->current() == GameStateDefinition::PLAYER_MOVE) ++m_deadCount;
}

void ReWalker::animate() {
    if (m_animateDeath) return;
    if (deathDiving)
        playUnlessPlaying(m_animator, "DEATH_DIVE");
    else if (m_map->grounded(position, false, true)) {
        if (m_deadCount <= 0)
            playUnlessPlaying(m_animator,
                              m_stateController->current() == GameStateDefinition::ENEMY_MOVE ? "MOVE" : "IDLE");
        else
            playUnlessPlaying(m_animator, "REANIMATE_" + toText(m_deadCount));
    } else {
        playUnlessPlaying(m_animator, "FALL");
    }
}

Meta ReWalker::getMeta() {
    Meta l_meta = Character::getMeta();
    l_meta.values.set(MetaKey::DEAD_COUNT, m_deadCount);
    return l_meta;
}

void ReWalker::applyMeta(const Meta& p_meta) {
    Character::applyMeta(p_meta);
    m_deadCount = p_meta.get<int>(MetaKey::DEAD_COUNT, 0);
    m_animateDeath = false;
    // A resting zombie holds no cell, so that it can rise when its count runs out.
    if (m_deadCount > 0 && m_map->getEntity(layer, position) == this) m_map->removeEntity(layer, *this);
}

void ReWalker::onRevive() {}

} // namespace cv

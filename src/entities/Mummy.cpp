/*
 * Runs a patrolling enemy that dies of fire alone. A missile reaches it either through
 * checkCollision(), which looks in the mummy's own cell, or through hit(), which uses the last
 * entity that struck it. Both test for burning and set m_canDie just before calling death(), and
 * death() does nothing without that flag. The kill is then counted twice, in the controller for
 * this game and in the player's record for the achievement.
 */
#include "entities/Mummy.h"

#include "animation/SpriteAnimation.h"
#include "progress/PlayerData.h"
#include "core/SpriteRenderer.h"
#include "effects/SceneryEffects.h"
#include "entities/MummyMissiles.h"
#include "game/GameController.h"
#include "game/GameHost.h"
#include "services/GameServiceController.h"

namespace cv {

void Mummy::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::WALKER;
    team = ENEMY;
    falls = true;
    patrolling = true;
    indestructible = false;
    m_reverseFlip = true;
    m_canDie = false;
    setRenderOrder(4);
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    m_flashWhiteEffect = object().getComponentInChildren<FlashWhiteEffect>();
    if (m_animator) m_animator->Play("idle");
}

void Mummy::checkCollision(bool /*p_init*/) {
    if (deathDiving || !active) return;
    Entity* l_missile = mummy::missileAt(*m_map, position);
    if (!l_missile) return;
    if (mummy::isBurning(*l_missile)) {
        m_canDie = true;
        l_missile->death();
        m_hitSide = l_missile->looking;
        playDistanceSound("Stake/Hit", 1.0f, 2);
        death();
        return;
    }
    // A missile that does not burn is used up as well, but the mummy only flashes.
    l_missile->death();
    if (m_flashWhiteEffect) m_flashWhiteEffect->flash();
}

void Mummy::hit() {
    if (!m_lastHitEntity || !m_lastHitEntity->missile || !mummy::isBurning(*m_lastHitEntity)) return;
    m_canDie = true;
    playDistanceSound("Stake/Hit", 1.0f, 2);
    death();
}

void Mummy::planMove() { killPatrol(); }

void Mummy::render() {
    if (!active) return;
    // death() leaves the animator on "death", so a mummy brought back by undo is returned to
    // "idle" here.
    if (m_animator && m_animator->currentAnimationName() != "idle") m_animator->Play("idle");
    Character::render();
}

void Mummy::death() {
    // Spikes, falls and crushing leave a mummy standing.
    if (!m_canDie) return;
    // Cleared, or a mummy that undo brings back would die of the next spike.
    m_canDie = false;
    Character::death();
    if (m_renderer) m_renderer->sortingOrder = 2000;
    if (m_animator) m_animator->Play("death");
    m_controller->addMummyKill();
    playDistanceSound("mummyDeath", 1.0f, 2);
    PlayerData& l_record = m_controller->playerData();
    // The test is >= and not ==, so a record already past the threshold still triggers the report
    // on the next kill.
    if (raiseCount(l_record.mummyKillCount) >= GameServiceController::MUMMY_SLAYER_KILLS)
        m_controller->appController().gameServices().reportMummySlayer();
}

// Takes back the controller's count from death(); the count in PlayerData is not lowered here.
void Mummy::onRevive() { m_controller->removeMummyKill(); }

} // namespace cv

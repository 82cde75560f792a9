/*
 * Connects switch tiles to the entities they work. The switch only stores its kind; a
 * SwitchedEntity keeps its cell, animator and a pointer to it, and looks at that cell in its own
 * checkCollision. openWithStakes selects which subclass hook then runs. The pointers are plain and
 * not owned, so a switch must outlive what is linked to it.
 */
#include "entities/TrapDoorSwitch.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "map/MapController.h"

namespace cv {

void TrapDoorSwitch::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    openWithStakes = json::boolOr(p_settings, "openWithStakes", openWithStakes);
}

void TrapDoorSwitch::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::NO_COLLISION;
    if (m_renderer) m_renderer->sortingOrder = 300;
}

void SwitchedEntity::linkSwitch(Vec2 p_switchPosition, Entity& p_switch) {
    if (auto l_switch = dynamic_cast<TrapDoorSwitch*>(&p_switch))
        setSwitch(p_switchPosition, l_switch->getAnimator(), *l_switch);
}

void SwitchedEntity::setSwitch(Vec2 p_position, SpriteAnimation* p_animator, TrapDoorSwitch& p_switch) {
    m_switchPos = p_position;
    m_switchAnimator = p_animator;
    m_switch = &p_switch;
}

void SwitchedEntity::checkCollision(bool /*p_init*/) {
    if (!m_switch) {
        // The flag limits the warning to one per entity, as this check runs repeatedly.
        if (!m_warnedUnlinked) Log::warning(format("{0} is linked to no switch", object().name()));
        m_warnedUnlinked = true;
        return;
    }
    if (m_switch->openWithStakes)
        checkCollisionWithStake();
    else
        checkCollisionWithPlayer();
}

bool SwitchedEntity::stakeOnSwitch() const { return m_map->hasEntity(MapController::PLAYER_MISSILE_LAYER, m_switchPos); }

// Whatever is on the entity layer presses the plate, not just the player.
bool SwitchedEntity::somethingOnSwitch() const { return m_map->hasEntity(MapController::ENTITY_LAYER, m_switchPos); }

void SwitchedEntity::playSwitch(const std::string& p_animation, bool p_unlessPlaying) const {
    playOn(m_switchAnimator, p_animation, p_unlessPlaying);
}

void SwitchedEntity::playOn(SpriteAnimation* p_animator, const std::string& p_animation, bool p_unlessPlaying) {
    // An animator that lacks the name is skipped, so callers may ask for animations that a
    // particular switch does not have.
    if (!p_animator || !p_animator->GetAnimationData(p_animation)) return;
    if (p_unlessPlaying && p_animator->currentAnimationName() == p_animation) return;
    p_animator->Play(p_animation);
}

} // namespace cv

/*
 * Keeps a floor hatch in step with its linked switch. The inherited checkCollision calls one of
 * the two check methods, and both change the hatch through setOpen, which swaps the collision id
 * and plays the animations and sounds. They call it only when m_open has to change, so a held
 * switch does not repeat the sounds.
 */
#include "entities/TrapDoor.h"

#include "map/MapController.h"

namespace cv {

void TrapDoor::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::TRAP_DOOR_CLOSED;
    setRenderOrder(6);
}

void TrapDoor::setOpen(bool p_open) {
    m_open = p_open;
    id = p_open ? PhysicsLayer::TRAP_DOOR_OPEN : PhysicsLayer::TRAP_DOOR_CLOSED;
    const char* l_animation = p_open ? "OPEN" : "CLOSE";
    playOn(m_animator, l_animation, false);
    playSwitch(l_animation);
    playDistanceSound("Gameplay/Switch");
    playDistanceSound("Gameplay/TrapDoor");
}

void TrapDoor::checkCollisionWithStake() {
    // A stake switch opens its trap door for good.
    if (stakeOnSwitch() && !m_open) setOpen(true);
}

void TrapDoor::checkCollisionWithPlayer() {
    if (somethingOnSwitch()) {
        if (!m_open) setOpen(true);
    } else if (m_open) {
        setOpen(false);
    }
}

Meta TrapDoor::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::OPEN, m_open);
    return l_meta;
}

void TrapDoor::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    m_open = p_meta.get<bool>(MetaKey::OPEN, m_open);
    const char* l_animation = m_open ? "OPEN" : "CLOSE";
    // Passing true leaves an animation that is already current running instead of restarting it.
    playOn(m_animator, l_animation, true);
    playSwitch(l_animation, true);
}

} // namespace cv

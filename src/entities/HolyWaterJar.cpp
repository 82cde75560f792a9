#include "entities/HolyWaterJar.h"

#include "map/MapController.h"

namespace cv {

void HolyWaterJar::initialize(GameController& p_controller, int /*p_layer*/) {
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::TRAP_DOOR_CLOSED;
    setRenderOrder(6);
}

void HolyWaterJar::checkCollisionWithStake() {
    // One shot: a stake switch pours once, from the jar's own cell.
    if (!stakeOnSwitch() || m_open) return;
    m_open = true;
    playSwitch("OPEN");
    m_map->createHolyWater(position, 1.0f);
    playDistanceSound("Gameplay/Switch");
    playDistanceSound("Gameplay/DoorOpen");
}

void HolyWaterJar::checkCollisionWithPlayer() {
    if (somethingOnSwitch()) {
        if (m_open) return;
        // Every new press pours a new drop below the jar.
        m_open = true;
        playSwitch("OPEN");
        m_map->createHolyWater(position + Vec2::down(), 1.0f);
        playDistanceSound("Gameplay/Switch");
        playDistanceSound("Gameplay/DoorOpen");
    } else if (m_open) {
        m_open = false;
        playSwitch("CLOSE");
        playDistanceSound("Gameplay/Switch");
    }
}

Meta HolyWaterJar::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::OPEN, m_open);
    return l_meta;
}

void HolyWaterJar::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    m_open = p_meta.get<bool>(MetaKey::OPEN, m_open);
    const char* l_animation = m_open ? "OPEN" : "CLOSE";
    // The jar art may carry no such animations; playOn then leaves it alone.
    playOn(m_animator, l_animation, true);
    playSwitch(l_animation, true);
}

} // namespace cv

/*
 * Turns pushes into open and shut states and keeps id, mirroring and animation in step with
 * m_open. Pushes, tile markers and undo all go through setDoor(), where p_init picks the static
 * animations for a state that is set without a swing.
 */
#include "entities/Door.h"

#include "animation/SpriteAnimation.h"
#include "map/MapController.h"

namespace cv {

void Door::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = PhysicsLayer::DOOR_CLOSED;
    team = PLAYER;
    setRenderOrder(5);
    // Two cells tall: construction enters the door's own cell, the one below is entered here.
    m_map->addEntity(layer, *this, position + Vec2::down());
}

void Door::applyTileMarkers(Vec2 p_doorState, int /*p_quarterTurns*/) { setDoor(p_doorState, true); }

void Door::setDoor(Vec2 p_open, bool p_init) {
    m_open = p_open;
    std::string l_animation;
    if (p_open == Vec2::left() || p_open == Vec2::right()) {
        // The left-hand door is the right-hand one mirrored.
        id = p_open == Vec2::left() ? PhysicsLayer::DOOR_OPEN_LEFT : PhysicsLayer::DOOR_OPEN_RIGHT;
        Vec3 l_scale = object().localScale();
        l_scale.x = p_open == Vec2::left() ? -1.0f : 1.0f;
        object().setLocalScale(l_scale);
        l_animation = p_init ? "DOOR_OPEN_RIGHT_STATIC" : "DOOR_OPEN_RIGHT";
    } else {
        // The scale is left alone, so a door that opened to the left also shuts mirrored.
        id = PhysicsLayer::DOOR_CLOSED;
        l_animation = p_init ? "DOOR_CLOSED_STATIC" : "DOOR_CLOSED";
    }
    if (m_animator) m_animator->Play(l_animation);
}

// A closed door opens the way it is pushed. One standing open to the right shuts on a push to the
// left and ignores a push to the right.
void Door::push(Vec2 p_push) {
    const bool l_sideways = p_push == Vec2::left() || p_push == Vec2::right();
    if (!l_sideways) return;
    if (!m_open.isZero()) {
        // Only a push against its opening swings it shut.
        if (p_push == m_open * -1.0f) {
            setDoor(Vec2::zero(), false);
            playDistanceSound("Door/Close");
        }
        return;
    }
    setDoor(p_push, false);
    playDistanceSound("Door/Open");
}

Meta Door::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::OPEN, m_open);
    return l_meta;
}

void Door::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    // Entity::applyMeta() enters at most the door's own cell, so the lower one is added again
    // here.
    m_map->addEntity(layer, *this, position + Vec2::down());
    setDoor(p_meta.get<Vec2>(MetaKey::OPEN, m_open), true);
}

} // namespace cv

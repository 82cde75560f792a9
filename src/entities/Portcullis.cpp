/*
 * Operates a gate that grows and shrinks as a column of wall cells below its own cell. Switch
 * checks set m_open, planMove() then moves the gate by at most one cell a turn, and
 * checkCollision() crushes what is caught at its lowest cell. m_length and the physics layer have
 * to agree: a cell is entered or removed whenever the length changes, and a restore enters the
 * cells again. The drawn body follows the length a little at a time in render().
 */
#include "entities/Portcullis.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "entities/Character.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

void Portcullis::configure(const nlohmann::json& p_settings) {
    SwitchedEntity::configure(p_settings);
    std::string l_path = json::stringOr(p_settings, "m_portcullis", "");
    if (SceneObject* l_body = l_path.empty() ? nullptr : object().find(l_path))
        m_portcullis = l_body->getComponent<SpriteRenderer>();
    if (!l_path.empty() && !m_portcullis)
        Log::warning(format("{0}: no gate body renderer \"{1}\"", object().name(), l_path));
}

void Portcullis::initialize(GameController& p_controller, int /*p_layer*/) {
    // The layer passed in is ignored, because the gate blocks as part of the physics layer.
    Entity::initialize(p_controller, MapController::PHYSICS_LAYER);
    id = PhysicsLayer::WALL | PhysicsLayer::NO_STAKE;
    team = PLAYER;
    direction = Vec2::zero();
    setRenderOrder(0);
    // The body is drawn one order below the gate's own sprite.
    if (m_portcullis && m_renderer) m_portcullis->sortingOrder = m_renderer->sortingOrder - 1;
}

void Portcullis::configureSprite() {
    // The gate starts closed and fully down. Dropping it needs the cells below it, which exist
    // only once the whole level is built.
    // The body is drawn dropping into place during the intro.
    while (dropGate()) {
    }
}

Vec2 Portcullis::head() const { return position - Vec2(0.0f, static_cast<float>(m_length)); }

bool Portcullis::dropGate() {
    // With the gate at y = 5 and a length of 2, cells 4 and 3 are filled and the next one is 5 - 3
    // = 2. Row 0 is the last that can be filled, and anything on the physics layer ends the drop.
    const Vec2 l_next = position - Vec2(0.0f, static_cast<float>(m_length + 1));
    if (l_next.y < 0.0f || m_map->hasEntity(MapController::PHYSICS_LAYER, l_next)) return false;
    // Crates and the like hold it up; creatures are crushed.
    Entity* l_below = m_map->getEntity(MapController::ENTITY_LAYER, l_next);
    if (l_below && l_below->indestructible) return false;
    ++m_length;
    m_map->addEntity(MapController::PHYSICS_LAYER, *this, l_next);
    return true;
}

void Portcullis::planMove() {
    direction = Vec2::zero();
    if (m_open && m_length > 0) {
        // The cell goes before the length, since head() is worked out from m_length and would
        // otherwise name the cell above.
        m_map->removeEntity(MapController::PHYSICS_LAYER, *this, head());
        --m_length;
        direction = Vec2::up();
        playDistanceSound("Portcullis/Move");
    } else if (!m_open && dropGate()) {
        direction = Vec2::down();
        playDistanceSound("Portcullis/Move");
    }
}

void Portcullis::checkCollision(bool p_init) {
    // The cast limits crushing to characters, so other entities at the head are left alone. With a
    // length of 0 the head is the gate's own cell.
    if (auto l_crushed = dynamic_cast<Character*>(m_map->getEntity(MapController::ENTITY_LAYER, head())))
        l_crushed->death();
    SwitchedEntity::checkCollision(p_init);
}

void Portcullis::checkCollisionWithStake() {
    // A stake can only open the gate. Closing is done in checkCollisionWithPlayer(), when nothing
    // rests on the switch.
    if (!stakeOnSwitch() || m_open) return;
    m_open = true;
    playSwitch("OPEN");
    playDistanceSound("Gameplay/Switch");
    Log::log(format("{0}", m_switchAnimator ? m_switchAnimator->object().name() : std::string("no switch animation")));
}

void Portcullis::checkCollisionWithPlayer() {
    if (somethingOnSwitch()) {
        // Returning when the state already fits keeps the switch clip and sound to actual changes.
        if (m_open) return;
        m_open = true;
        playSwitch("OPEN");
    } else {
        if (!m_open) return;
        m_open = false;
        playSwitch("CLOSE");
    }
    playDistanceSound("Gameplay/Switch");
}

void Portcullis::render() {
    if (m_length >= 0 && m_portcullis) {
        // A length of 2 gives 2 * 1.0 + 1.15625 = 3.15625. The height nears this by
        // PIXELS_PER_TURN a call and snaps to it once within one step, so it cannot swing around
        // the target.
        const float l_target = m_length * PORTCULLIS_BODY_LENGTH + PORTCULLIS_HEAD_LENGTH;
        float& l_height = m_portcullis->size.y;
        if (std::fabs(l_target - l_height) <= GameController::PIXELS_PER_TURN)
            l_height = l_target;
        else
            l_height += l_target > l_height ? GameController::PIXELS_PER_TURN : -GameController::PIXELS_PER_TURN;
    }
    Entity::render();
}

Meta Portcullis::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::LENGTH, m_length);
    l_meta.values.set(MetaKey::OPEN, m_open);
    return l_meta;
}

void Portcullis::applyMeta(const Meta& p_meta) {
    // The base restore comes first because the cells below are counted from the position.
    Entity::applyMeta(p_meta);
    m_length = p_meta.get<int>(MetaKey::LENGTH, m_length);
    m_open = p_meta.get<bool>(MetaKey::OPEN, m_open);
    for (int i = 1; i <= m_length; ++i)
        m_map->addEntity(MapController::PHYSICS_LAYER, *this, position - Vec2(0.0f, static_cast<float>(i)));
    playSwitch(m_open ? "OPEN" : "CLOSE");
}

} // namespace cv

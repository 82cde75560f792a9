/*
 * Runs a blade that goes up and down a shaft below a frame that stays put. Setup measures the
 * shaft once and fits the art to it; from then on planMove() turns the blade at either end, gives
 * up its old map cell, lifts a hunter riding on it, and claims the next cell. checkCollision()
 * then kills a character who still holds that cell. The entity's position is the frame's, while
 * m_bladePosition is the cell the blade occupies or is moving to, and saving and restoring work on
 * the latter.
 */
#include "entities/Guillotine.h"

#include "animation/SpriteAnimation.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "core/Tweens.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

namespace {
constexpr int ENTITIES = MapController::ENTITY_LAYER;

// Rounds away the fractions of a world position, because map cells are looked up and compared by
// whole coordinates.
Vec2 wholeCell(Vec3 p_world) { return {std::round(p_world.x), std::round(p_world.y)}; }
} // namespace

void Guillotine::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    // A missing path or child is logged and yields null; the code that uses these parts checks for
    // that, so the blade still works on the map without its art.
    auto l_child = [&](const char* p_key) -> SceneObject* {
        std::string l_path = json::stringOr(p_settings, p_key, "");
        SceneObject* l_found = l_path.empty() ? nullptr : object().find(l_path);
        if (!l_found) Log::warning(format("{0}: no {1} \"{2}\"", object().name(), p_key, l_path));
        return l_found;
    };
    m_blade = l_child("m_blade");
    m_bottom = l_child("m_bottom");
    if (SceneObject* l_middle = l_child("m_middle")) m_middle = l_middle->getComponent<SpriteRenderer>();
}

void Guillotine::initialize(GameController& p_controller, int /*p_layer*/) {
    Character::initialize(p_controller, ENTITIES);
    active = true;
    id = EntityLayer::FLYER;
    team = PLAYER;
    direction = Vec2::zero();
    deathDiving = false;
    setRenderOrder(0);
    if (m_animator) m_animator->Play("idle");
    m_bladeDirection = Vec2::down();
    setupGuillotineBackground();
}

// From y 3 with nothing below, the cells at 2, 1 and 0 are counted and the result is 3; with a
// floor tile at y 0 it is 2. Row 0 ends the count even when no floor was met.
int Guillotine::getFloorDistance() const {
    if (position.y <= 0.0f) return 0;
    int l_count = 0;
    for (Vec2 l_cell = position; l_cell.y > 0.0f;) {
        l_cell += Vec2::down();
        if (m_map->hasEntity(MapController::PHYSICS_LAYER, l_cell) || m_map->hasEntity(ENTITIES, l_cell)) break;
        ++l_count;
    }
    return l_count;
}

void Guillotine::setupGuillotineBackground() {
    m_floorDistance = getFloorDistance();
    m_moves = m_floorDistance > 0;
    const float l_drop = static_cast<float>(m_floorDistance);
    // With a distance of 3 the bottom piece sits 3 below the frame and the middle is 2 tall,
    // filling the rows between them. With a distance of 1 the middle has no height.
    if (m_bottom) m_bottom->setLocalPosition({0.0f, m_moves ? -l_drop : 0.0f, 0.0f});
    if (m_middle) m_middle->size = m_moves ? Vec2(1.0f, l_drop - 1.0f) : Vec2::zero();
    // Read after m_bottom has been moved, since the bottom piece's new place defines where the
    // blade turns back.
    m_groundPosition = m_bottom ? m_bottom->worldPosition().xy() : position - Vec2(0.0f, m_moves ? l_drop : 0.0f);
    m_bladePosition = position;
}

// Empty on purpose: the blade travels by the tween started in planMove(), and the frame must not
// be moved with it.
void Guillotine::move() {}

bool Guillotine::holdsBladeCell() const { return m_map->getEntity(ENTITIES, m_bladePosition) == this; }

// Ends a running tween before the blade's place is read, saved or overwritten; one left running
// would go on pulling the blade toward its old target.
void Guillotine::completeBladeMove() {
    if (m_bladeMoveTween.isActive()) m_bladeMoveTween.complete();
}

// On false the hunter stays in the cell the blade is about to enter, where checkCollision() finds
// him.
bool Guillotine::liftHunter(Entity& p_hunter) {
    const Vec2 l_above = p_hunter.position + Vec2::up();
    if (!m_map->inBounds(l_above) || m_map->isEntity(MapController::PHYSICS_LAYER, l_above, PhysicsLayer::WALL) ||
        m_map->hasEntity(ENTITIES, l_above)) {
        // Stepping him into that cell would lose him from the map; the blade cuts him down instead.
        Log::warning(format("{0} cannot lift {1} at {2}: the cell above is taken", name(), p_hunter.name(),
                            p_hunter.position));
        return false;
    }
    p_hunter.direction = Vec2::up();
    p_hunter.planMove();
    // Two thirds of the step at once, so he keeps pace with the blade's quick tween.
    p_hunter.move();
    p_hunter.move();
    return true;
}

// The order matters: the old cell is released and a rider moved out before the blade claims the
// next cell. Between the two ends the direction is kept, so with the frame at y 5 and the ground
// at y 2 the blade goes 4, 3, 2, 3, 4, 5, 4.
void Guillotine::planMove() {
    if (!m_moves) return;
    direction = Vec2::zero();
    completeBladeMove();
    // A crate or a body the blade could not enter keeps its cell.
    if (holdsBladeCell()) m_map->removeEntity(ENTITIES, *this, m_bladePosition);
    if (m_bladePosition.y == position.y) m_bladeDirection = Vec2::down();
    else if (m_bladePosition.y == m_groundPosition.y) m_bladeDirection = Vec2::up();

    if (m_bladeDirection == Vec2::up()) {
        Entity* l_rider = m_map->getEntity(ENTITIES, m_bladePosition + Vec2::up());
        if (l_rider && l_rider == m_controller->player() && (l_rider->id & EntityLayer::PLAYER) != 0)
            liftHunter(*l_rider);
    }

    const Vec2 l_from = m_blade ? wholeCell(m_blade->worldPosition()) : m_bladePosition;
    m_bladePosition = l_from + m_bladeDirection;
    if (m_blade) m_bladeMoveTween = tweens::move(*m_blade, Vec3(m_bladePosition, 0.0f), BLADE_MOVE_SECONDS);
    m_map->addEntity(ENTITIES, *this, m_bladePosition);
}

void Guillotine::checkCollision(bool /*p_init*/) {
    auto l_victim = dynamic_cast<Character*>(m_map->getEntity(ENTITIES, m_bladePosition));
    // Finding the guillotine itself means the blade got its cell and there is nobody to kill. An
    // occupant that is not a Character is left alone.
    if (l_victim && l_victim != this) l_victim->death();
}

Meta Guillotine::getMeta() {
    completeBladeMove();
    Meta l_meta = Character::getMeta();
    l_meta.values.set(MetaKey::BLADE_POS, m_bladePosition);
    l_meta.values.set(MetaKey::BLADE_DIR, m_bladeDirection);
    // Saved separately from the position, because the blade may be in a cell that another entity
    // holds.
    l_meta.values.set(MetaKey::BLADE_HELD, holdsBladeCell());
    return l_meta;
}

void Guillotine::applyMeta(const Meta& p_meta) {
    Character::applyMeta(p_meta);
    // The tween must end before the saved position is written to the blade, or it would carry the
    // blade off again.
    completeBladeMove();
    m_bladePosition = p_meta.get<Vec2>(MetaKey::BLADE_POS, m_bladePosition);
    m_bladeDirection = p_meta.get<Vec2>(MetaKey::BLADE_DIR, m_bladeDirection);
    if (m_blade) m_blade->setWorldPosition(Vec3(m_bladePosition, 0.0f));
    if (!active) return;
    // The restore entered the frame's top; in play only the blade's cell is held.
    if (m_bladePosition != position && m_map->getEntity(ENTITIES, position) == this)
        m_map->removeEntity(ENTITIES, *this, position);
    // Entered first, the blade would shut out the crate it shared the cell with.
    if (p_meta.get<bool>(MetaKey::BLADE_HELD, true)) m_map->addEntity(ENTITIES, *this, m_bladePosition);
}

} // namespace cv

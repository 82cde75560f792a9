/*
 * Supplies the turn, sinking, fire, door and undo behaviour that map objects share. planMove()
 * settles a move at once in the map and in position, and later move() calls slide the scene object
 * after it, so the picture lags behind the grid. getMeta() records an undo state and applyMeta()
 * writes it back and enters an active entity in its cell again. initialize() has to come first,
 * since it sets the map and controller the rest relies on.
 */
#include "entities/Entity.h"

#include "animation/SpriteAnimation.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "core/Tweens.h"
#include "entities/Door.h"
#include "entities/Player.h"
#include "entities/Quicksand.h"
#include "game/GameController.h"
#include "map/MapController.h"
#include "map/UndoGhostPool.h"

#include <algorithm>

namespace cv {

void Entity::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_keepRenderOrder = json::boolOr(p_settings, "m_keepRenderOrder", m_keepRenderOrder);
}

// Resets id, material and render order to defaults, so a subclass sets its own after calling this.
// The sprite's height is kept as the base line for sinking.
void Entity::initialize(GameController& p_controller, int p_layer) {
    id = 1;
    position = getPosition();
    m_controller = &p_controller;
    active = true;
    layer = p_layer;
    m_stateController = &p_controller.stateController();
    m_map = &p_controller.map();
    m_renderer = object().getComponentInChildren<SpriteRenderer>();
    m_animator = object().getComponentInChildren<SpriteAnimation>();
    material = EntityMaterial::NONE;
    m_isOnFire = false;
    m_sinkLevel = 0;
    m_originY = m_renderer ? m_renderer->object().localPosition().y : 0.0f;
    if (!m_keepRenderOrder) setRenderOrder(10);
}

void Entity::checkCollision(bool /*p_init*/) {}

void Entity::checkFireCollision(Vec2 p_position) {
    // Fire spreads from burning things as well as from fire itself: wood lit here passes this test
    // on its own next check.
    if (material != EntityMaterial::FIRE && !m_isOnFire) return;
    for (int l_layer = MapController::PHYSICS_LAYER; l_layer <= MapController::ENEMY_MISSILE_LAYER; ++l_layer) {
        Entity* l_other = m_map->getEntity(l_layer, p_position);
        if (l_other && l_other != this && l_other->material == EntityMaterial::WOOD) l_other->setOnFire(true);
    }
}

void Entity::death() {}

void Entity::update() {
    animate();
    render();
}

void Entity::move() {
    // During a lunge killedPlayerOffset() places the object, and sliding it here would work
    // against that.
    if (!killedPlayer.isZero()) return;
    Vec3 l_now = object().worldPosition();
    object().setWorldPosition(moveTowards(l_now, Vec3(position, 0.0f), GameController::PIXELS_PER_TURN));
}

void Entity::animate() {}

void Entity::render() {
    if (!killedPlayer.isZero()) killedPlayerOffset();
}

void Entity::killedPlayerOffset() {
    int l_turnCount = m_controller->turnCount;
    // The lunge starts wide and shrinks: 0.7 of a unit at turnCount 1, 0.35 at 2, 0.1 at 7. Zero
    // is skipped because it would divide by zero.
    if (l_turnCount > 0) object().setWorldPosition(Vec3(position + killedPlayer * (0.7f / l_turnCount), 0.0f));
}

// The order of the tests decides diagonals: a hunter above counts as up whatever his x, and one to
// the right and below counts as right. Up and down leave looking unchanged.
void Entity::setKilledPlayer() {
    Player* l_hunter = m_controller->player();
    if (!l_hunter) return;
    Vec2 l_target = l_hunter->position;
    if (l_target.y > position.y) {
        killedPlayer = Vec2::up();
    } else if (position.x < l_target.x) {
        looking = killedPlayer = Vec2::right();
    } else if (l_target.y < position.y) {
        killedPlayer = Vec2::down();
    } else {
        looking = killedPlayer = Vec2::left();
    }
}

bool Entity::isActiveHunter() const {
    const Player* l_hunter = m_controller ? m_controller->player() : nullptr;
    return l_hunter == this && active;
}

void Entity::planMove() {
    // Doors come before the step because the test needs the cell being left, and a closed door
    // ahead has to swing before it is entered.
    checkForDoor();
    step(direction);
    // Position is already the new cell here, so this is a landing: the step went down and there is
    // no further fall.
    if (falls && direction == Vec2::down() && !m_map->canFall(position, isActiveHunter(), true)) {
        bool l_hunterOnLadder = m_controller->player() == this &&
                                m_map->isEntity(MapController::PHYSICS_LAYER, position, PhysicsLayer::LADDER);
        if (!l_hunterOnLadder) playDistanceSound("Hunter/Land", 1.0f, 1);
    }
}

void Entity::raiseFromSink() {
    if (m_sinkLevel < 1) return;
    // The old level is noted before it changes. Two levels come off, so 2 becomes 0 and 1 becomes
    // -1, which one sink() brings back to 0.
    m_map->noteSinkBeforeUndoPoint(*this, m_sinkLevel);
    m_sinkLevel -= 2;
    applySink();
}

void Entity::step(Vec2 p_direction) {
    if (m_sinkLevel > 0 && (p_direction == Vec2::right() || p_direction == Vec2::left())) {
        // Looks at the cell below the one being entered: moving on to more quicksand keeps the
        // depth, while anything else, or nothing, resets it.
        Entity* l_below = m_map->getEntity(MapController::ENTITY_LAYER, position + p_direction + Vec2::down());
        if (!dynamic_cast<Quicksand*>(l_below)) {
            m_sinkLevel = 0;
            applySink();
        }
    }
    m_map->move(layer, *this, p_direction);
    position += p_direction;
    m_targetPoint = position;
}

void Entity::sink() {
    ++m_sinkLevel;
    applySink();
    // The third level hides the sprite and kills.
    if (m_sinkLevel >= MAX_SINK_LEVEL) {
        if (m_renderer) m_renderer->setEnabled(false);
        death();
    }
}

void Entity::restoreSinkLevel(int p_level) {
    m_sinkLevel = p_level;
    applySink();
}

void Entity::applySink() {
    if (!m_renderer) return;
    Vec3 l_local = m_renderer->object().localPosition();
    // Measured from m_originY and not from the present height, so repeated calls do not add up;
    // level 2 sits 0.5 below the base line.
    m_renderer->object().setLocalPosition({l_local.x, m_originY - 0.25f * m_sinkLevel, 0.0f});
}

void Entity::checkForDoor() {
    if (layer != MapController::ENTITY_LAYER || (id & (EntityLayer::PLAYER | EntityLayer::CRATE)) == 0) return;
    const int PHYSICS = MapController::PHYSICS_LAYER;
    bool l_right = direction == Vec2::right();
    bool l_left = direction == Vec2::left();
    bool l_leavingDoor = (l_right && m_map->isEntity(PHYSICS, position, PhysicsLayer::DOOR_OPEN_LEFT)) ||
                         (l_left && m_map->isEntity(PHYSICS, position, PhysicsLayer::DOOR_OPEN_RIGHT));
    // Walking out against the opening shuts the door: one open to the left, left towards the
    // right, gets a push to the right. Crates do not do this.
    if (id == EntityLayer::PLAYER && l_leavingDoor) {
        // A door is also entered one cell below its position, so equal heights mean its upper
        // cell, and the wedge counts only there.
        Entity* l_door = m_map->getEntity(PHYSICS, position);
        // Wedged between two occupants, the hunter cannot swing the door shut.
        if (l_door->position.y == position.y &&
            m_map->hasEntity(MapController::ENTITY_LAYER, position + Vec2::right()) &&
            m_map->hasEntity(MapController::ENTITY_LAYER, position + Vec2::left()))
            return;
        if (auto* l_asDoor = dynamic_cast<Door*>(l_door)) l_asDoor->push(direction);
        return;
    }
    if ((l_right || l_left) && m_map->isEntity(PHYSICS, position + direction, PhysicsLayer::DOOR_CLOSED)) {
        if (auto* l_door = dynamic_cast<Door*>(m_map->getEntity(PHYSICS, position + direction))) l_door->push(direction);
    }
}

// Plans a fall without moving: it sets direction and leaves the step to planMove(). A direction of
// up rules a fall out.
bool Entity::fallCheck(bool p_checkForEntities) {
    if (direction != Vec2::up() && m_map->canFall(position, isActiveHunter(), p_checkForEntities)) {
        direction = Vec2::down();
        falling = true;
        return true;
    }
    falling = false;
    return false;
}

Meta Entity::getMeta() {
    Meta l_meta;
    l_meta.id = id;
    l_meta.layer = layer;
    l_meta.active = active;
    l_meta.position = position;
    l_meta.direction = direction;
    l_meta.looking = looking;
    l_meta.erased = erased;
    l_meta.sinkLevel = m_sinkLevel;
    l_meta.onFire = m_isOnFire;
    return l_meta;
}

bool Entity::showsNothing() const { return !m_renderer || !m_renderer->isVisible(); }

void Entity::leaveUndoGhost() {
    // Nobody sees a search's undos.
    if (m_controller && !m_controller->presentation()) return;
    if (!m_renderer || !m_renderer->object().activeInHierarchy()) return;
    m_map->undoGhosts().leave(*m_renderer, object(), GameController::UNDO_GHOST_FADE_DURATION);
}

void Entity::applyMeta(const Meta& p_meta) {
    const bool l_shown = !m_controller || m_controller->presentation();
    // Still terrain that undo finds as it was need not be moved.
    const bool l_unmoved = still() && active && p_meta.active && erased == p_meta.erased && position == p_meta.position;
    // The ghost is left before position and visibility change, so that it stands where the sprite
    // was.
    leaveUndoGhost();
    bool l_wasActive = active;
    bool l_wasErased = erased;
    bool l_wasLunging = !killedPlayer.isZero();
    id = p_meta.id;
    layer = p_meta.layer;
    active = p_meta.active;
    direction = p_meta.direction;
    looking = p_meta.looking;
    position = p_meta.position;
    erased = p_meta.erased;
    // The game's undo lifts a hunter deep in the sand to the first level; an exact one does not.
    const bool l_exact = m_map->exactUndo();
    // A saved level of 2 comes back as 1 in the ordinary undo and as 2 in an exact one; a saved -1
    // becomes 0 in the ordinary one.
    m_sinkLevel = l_exact ? p_meta.sinkLevel : std::clamp(p_meta.sinkLevel, 0, 1);
    if (l_exact) m_isOnFire = p_meta.onFire;
    // The lunge is not part of the meta, so an undo ends it.
    if (l_wasLunging) killedPlayer = Vec2::zero();
    if (l_wasErased && m_renderer) m_renderer->object().setActive(!erased);
    // An inactive entity gets its fields back but enters no cell.
    if (active) {
        m_map->addEntity(layer, *this);
        if (!l_unmoved) object().setWorldPosition(Vec3(position, 0.0f));
        if (!l_wasActive) {
            if (m_renderer && l_shown) {
                // Starts fully transparent so that the revived sprite fades in.
                m_renderer->color = Color{1, 1, 1, 0};
                tweens::fade(*m_renderer, 1.0f, GameController::UNDO_GHOST_FADE_DURATION);
            }
            onRevive();
        }
    }
    applySink();
}

void Entity::restoreUnchangedTerrain() {
    leaveUndoGhost();
    if (active) m_map->addEntity(layer, *this);
}

void Entity::onRevive() {}

void Entity::removeUnknownEntity() {
    SceneObject* l_object = &object();
    if (!m_renderer) {
        l_object->destroy();
        return;
    }
    // The object stays alive until the fade ends, as the sprite belongs to it.
    tweens::fade(*m_renderer, 0.0f, GameController::UNDO_GHOST_FADE_DURATION).onComplete([l_object] {
        l_object->destroy();
    });
}

void Entity::erase() {
    // The map is told before the flag is set, while unchangedTerrain() can still be true.
    // Entity::applyMeta() leaves the flag set, so erasing again after an undo does not report it
    // twice.
    if (!m_changedByPlay) m_map->noteTerrainChanged(*this);
    m_changedByPlay = true;
    active = false;
    erased = true;
    if (m_renderer) m_renderer->object().setActive(false);
    m_map->removeEntity(layer, *this);
}

void Entity::fellOutOfMap() {
    Log::warning(format("{0} fell out of the map at {1}; it is taken off the level", name(), position));
    active = false;
    erased = true;
    if (m_renderer) m_renderer->object().setActive(false);
    // Another entity may hold that cell and must keep it.
    if (m_map->getEntity(layer, position) == this) m_map->removeEntity(layer, *this);
}

SpriteAnimation* Entity::getAnimator() { return m_animator; }

void Entity::setRenderOrder(int p_offset) {
    if (!m_renderer) return;
    // Layers from 1 up share one band: layer 1 with offset 10 gives 190, layer 0 with offset 5
    // gives 95. A larger offset means a lower order.
    int l_layer = std::clamp(layer, 0, 1);
    m_renderer->sortingOrder = l_layer * 100 + 100 - p_offset;
}

void Entity::playDistanceSound(const std::string& p_key, float p_volumeScale, int p_slot) const {
    Player* l_hunter = m_controller ? m_controller->player() : nullptr;
    if (!l_hunter) return;
    if (AudioManager* l_audio = AudioManager::Instance(engine()))
        l_audio->playDistanceSound(p_key, l_hunter->position, position, p_slot, p_volumeScale);
}

void Entity::playSound(const std::string& p_key, int p_slot) const {
    if (AudioManager* l_audio = AudioManager::Instance(engine())) l_audio->play(p_key, p_slot);
}

float Entity::rotation() const { return object().localRotation(); }

void Entity::setRotation(float p_degrees) { object().setLocalRotation(p_degrees); }

bool Entity::flipX() const { return object().localScale().x < 0.0f; }

// Replaces the whole scale, so any other size set on the object returns to 1.
void Entity::setFlipX(bool p_flip) { object().setLocalScale({p_flip ? -1.0f : 1.0f, 1.0f, 1.0f}); }

Vec2 Entity::getPosition() const { return object().worldPosition().xy(); }

} // namespace cv

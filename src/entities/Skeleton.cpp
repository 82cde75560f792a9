/*
 * Runs a patrolling skeleton that loses its head instead of dying. death throws the head away from
 * the hunter, takes the body off the map and starts a count that planMove runs down. The body then
 * walks on headless and harmless until checkCollision finds it close enough to the head to put it
 * back on. m_chaseHead marks the headless state and m_deadCount the turns lying still; movement,
 * collisions and undo all depend on the two.
 */
#include "entities/Skeleton.h"

#include "animation/SpriteAnimation.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Tweens.h"
#include "entities/OffMapRestore.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

void Skeleton::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    std::string l_head = json::stringOr(p_settings, "m_skeletonHead", "");
    m_skeletonHead = l_head.empty() ? nullptr : object().find(l_head);
    if (!m_skeletonHead) Log::warning(format("{0}: no head object \"{1}\"", object().name(), l_head));
    // Remembered while the head is still attached; pickUpHead and restoreHead put it back at this
    // offset.
    if (m_skeletonHead) m_headRest = m_skeletonHead->localPosition();
}

void Skeleton::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::SKELETON;
    team = ENEMY;
    falls = true;
    patrolling = true;
    indestructible = false;
    m_reverseFlip = true;
    setRenderOrder(4);
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    if (m_skeletonHead) m_skeletonHead->setActive(false);
    if (m_animator) m_animator->Play("idle");
    m_chaseHead = false;
}

bool Skeleton::canKillPlayer() { return !m_chaseHead; }

void Skeleton::death() {
    // A headless skeleton cannot be killed again, so the count and the head's landing place are
    // not reset.
    if (m_chaseHead) return;
    deathDiving = false;
    leaveMap();
    m_deadCount = DEAD_DELAY;
    direction = Vec2::zero();
    const Vec2 l_fall = getSkeletonHeadFallPoint();
    m_headFall = l_fall;
    if (m_skeletonHead) {
        // Detached first, so that the body's later steps do not drag the head along.
        detachHead();
        m_skeletonHeadJump =
            tweens::jump(*m_skeletonHead, Vec3(l_fall, 0.0f), HEAD_JUMP_HEIGHT, 1, HEAD_JUMP_SECONDS);
    }
    playSound("skeleton-hit");
    if (m_animator) m_animator->Play("idle-nohead");
    m_chaseHead = true;
}

// Goes up to two columns sideways, then drops to the first support below. With the skeleton at x =
// 5 and the hunter at x = 3, it tries 6 and 7; a wall at 7 stops it at 6. A hunter in the same
// column, or none, sends it left.
Vec2 Skeleton::getSkeletonHeadFallPoint() {
    const Player* l_hunter = m_controller->player();
    // Away from the hunter.
    const Vec2 l_away = l_hunter && l_hunter->position.x < position.x ? Vec2::right() : Vec2::left();
    m_hitSide = l_away;
    const float l_lastColumn = static_cast<float>(m_map->width() - 1);
    float l_x = position.x;
    for (int i = 1; i <= 2; ++i) {
        const float l_candidate = position.x + l_away.x * static_cast<float>(i);
        // A wall stops it before the level's edge does, so a head never sinks into a border wall.
        if (m_map->hasEntity(MapController::PHYSICS_LAYER, {l_candidate, position.y})) {
            l_x = l_candidate - l_away.x;
            break;
        }
        if (l_candidate <= 0.0f) {
            l_x = 0.0f;
            break;
        }
        if (l_candidate >= l_lastColumn) {
            l_x = l_lastColumn;
            break;
        }
        l_x = l_candidate;
    }
    // The head rests one row above the first occupied physics cell, so ground in row 2 gives row
    // 3. A column without support gives row -1, below the map.
    for (float l_row = position.y; l_row >= 0.0f; l_row -= 1.0f)
        if (m_map->hasEntity(MapController::PHYSICS_LAYER, {l_x, l_row})) return {l_x, l_row + 1.0f};
    return {l_x, -1.0f};
}

void Skeleton::planMove() {
    if (m_deadCount <= 0) {
        killPatrol();
        return;
    }
    // The turn on which the count reaches 0 is spent getting up; patrolling starts with the next
    // planMove.
    if (--m_deadCount > 0) return;
    if (m_map->hasEntity(layer, position)) {
        m_deadCount = 1;  // something rests on the bones: it gets up next turn
        return;
    }
    m_map->addEntity(layer, *this);
    if (m_animator) m_animator->Play("idle-nohead");
}

void Skeleton::killPatrol() {
    if (deathDiving) {
        deathDive();
        return;
    }
    if (m_chaseHead) Log::log("is kill patrol");
    // While falling, neither attack nor turning is considered, and the base planMove below gets
    // the direction as it stands.
    if (!falls || !fallCheck(true)) {
        // Only the hunter himself: quicksand carries the same id bit on this layer.
        Entity* l_ahead = m_map->getEntity(MapController::ENTITY_LAYER, position + looking);
        Player* l_hunter = m_controller->player();
        const bool l_hunterAhead = l_ahead && l_ahead == l_hunter && (l_ahead->id & EntityLayer::PLAYER) != 0;
        if (l_hunterAhead && canKillPlayer()) {
            setKilledPlayer();
            l_hunter->hit();
            direction = Vec2::zero();
            return;
        }
        // Headless, it walks into the hunter's cell even where canMove would refuse. A blocked
        // skeleton spends the turn facing about.
        if ((l_hunterAhead && m_chaseHead) || m_map->canMove(*this, looking)) {
            direction = looking;
        } else {
            direction = Vec2::zero();
            looking = looking == Vec2::right() ? Vec2::left() : Vec2::right();
        }
    }
    Entity::planMove();
}

void Skeleton::step(Vec2 p_direction) {
    if (m_chaseHead) {
        // Before the position changes, because leaveMap looks the body up by its current cell.
        leaveMap();
    } else if (m_map->getEntity(layer, position) == this) {
        Entity::step(p_direction);
        return;
    }
    position += p_direction;
    m_targetPoint = position;
    // Whole again but still off the map: it comes back where it steps to.
    if (!m_chaseHead && !m_map->hasEntity(layer, position)) m_map->addEntity(layer, *this);
}

void Skeleton::move() {
    if (m_deadCount <= 0) Character::move();
}

void Skeleton::checkCollision(bool p_init) {
    // Checked ahead of the base collision, which then already sees a whole skeleton if the head
    // was picked up.
    if (m_chaseHead && m_deadCount <= 0 && m_skeletonHead) {
        const Vec3 l_head = m_skeletonHead->worldPosition();
        if (distance(position, Vec2(l_head.x, l_head.y)) < PICKUP_DISTANCE) pickUpHead();
    }
    if (m_deadCount <= 0) Character::checkCollision(p_init);
}

void Skeleton::pickUpHead() {
    m_chaseHead = false;
    // A jump still running would go on moving the head after it is back on the body.
    m_skeletonHeadJump.kill();
    m_skeletonHead->setParent(object());
    m_skeletonHead->setLocalPosition(m_headRest);
    m_skeletonHead->setActive(false);
    // If the pickup animation cannot start, its callback will not lead to idle, so idle is played
    // directly.
    if (m_animator && !m_animator->PlayWithCallBack("pickup-head", [this] { m_animator->Play("idle"); }))
        m_animator->Play("idle");
}

void Skeleton::detachHead() {
    if (SceneObject* l_parent = object().parent()) m_skeletonHead->setParent(*l_parent);
    m_skeletonHead->setActive(true);
}

Meta Skeleton::getMeta() {
    Meta l_meta = Character::getMeta();
    l_meta.values.set(MetaKey::DEAD_COUNT, m_deadCount);
    // The key's mere presence tells restoreHead that the body was headless. The landing point is
    // saved, not the head's current place, which may be in mid-jump.
    if (m_chaseHead) l_meta.values.set(MetaKey::HEAD, m_headFall);
    return l_meta;
}

void Skeleton::restoreHead(const Meta& p_meta) {
    m_deadCount = p_meta.get<int>(MetaKey::DEAD_COUNT, 0);
    const bool l_headless = p_meta.values.find(MetaKey::HEAD) != nullptr;
    m_skeletonHeadJump.kill();
    if (l_headless) {
        // At rest the head has come down, or is on its way to where it will: that is where it lies.
        m_headFall = p_meta.get<Vec2>(MetaKey::HEAD, m_headFall);
        if (m_skeletonHead) {
            detachHead();
            m_skeletonHead->setWorldPosition(Vec3(m_headFall, 0.0f));
        }
        // Only on a change of state, so a body that was already headless keeps its running
        // animation.
        if (!m_chaseHead && m_animator) m_animator->Play("idle-nohead");
    } else if (m_chaseHead && m_skeletonHead) {
        m_skeletonHead->setParent(object());
        m_skeletonHead->setLocalPosition(m_headRest);
        m_skeletonHead->setActive(false);
        if (m_animator) m_animator->Play("idle");
    }
    // Set last, because the branches above compare the old state with the restored one.
    m_chaseHead = l_headless;
}

void Skeleton::applyMeta(const Meta& p_meta) {
    if (m_map->exactUndo()) {
        restoreHead(p_meta);
        Character::applyMeta(p_meta);
        return;
    }
    // Losing the head is not undone, so a headless body stays off the map.
    if (m_chaseHead)
        restoreOffMap(*this, *m_map, p_meta, [&] { Character::applyMeta(p_meta); });
    else
        Character::applyMeta(p_meta);
}

// Repeated each frame because planMove puts the body back in its cell when the count ends,
// although the head is still missing.
void Skeleton::frameUpdate() {
    if (m_chaseHead && m_map) leaveMap();
}

void Skeleton::leaveMap() {
    // Removes only itself: another entity may have taken the cell meanwhile and must keep it.
    if (m_map->getEntity(layer, position) == this) m_map->removeEntity(layer, *this);
}

} // namespace cv

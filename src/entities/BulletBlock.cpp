/*
 * Counts down once per planMove() and launches a missile along direction when the count runs out,
 * then starts again from m_shootDelay. Settings, a drawn path and the tile markers supply the
 * period and the facing, while initialize() enters the separate wall entity, which configure()
 * must have found before. Count and fired flag travel through the meta, so an undo resumes the
 * countdown where it stood.
 */
#include "entities/BulletBlock.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

void BulletBlock::configure(const nlohmann::json& p_settings) {
    Entity::configure(p_settings);
    m_shootDelay = json::intOr(p_settings, "m_shootDelay", m_shootDelay);
    // Without a level path the block counts down from the template's delay.
    m_count = json::intOr(p_settings, "m_count", m_shootDelay);
    // A path that is empty or finds no object leaves m_wall as it was, and initialize() then
    // reports a null one.
    std::string l_wallPath = json::stringOr(p_settings, "m_wall", "");
    if (SceneObject* l_wallObject = l_wallPath.empty() ? nullptr : object().find(l_wallPath))
        m_wall = l_wallObject->getComponent<Entity>();
}

void BulletBlock::initialize(GameController& p_controller, int p_layer) {
    Entity::initialize(p_controller, p_layer);
    id = EntityLayer::BULLET_BLOCK;
    team = ENEMY;
    setRenderOrder(6);
    if (!m_wall) {
        Log::warning(format("{0} has no wall; its cell is not solid in the physics layer", object().name()));
        return;
    }
    // The wall is initialized before it is entered, because Entity::initialize() is what reads its
    // position from the scene.
    m_wall->initialize(p_controller, MapController::PHYSICS_LAYER);
    enterWall();
}

void BulletBlock::enterWall() {
    if (m_wall) m_map->addEntity(MapController::PHYSICS_LAYER, *m_wall);
}

void BulletBlock::applyTileMarkers(Vec2 /*p_doorState*/, int p_quarterTurns) {
    setRotation(0);
    setDirection(p_quarterTurns);
}

// Quarter turns run clockwise from up; any other value keeps the present facing and just replays
// the idle. Left and right share the "R_L" animations, which render() mirrors for right.
void BulletBlock::setDirection(int p_direction) {
    Vec2 l_direction;
    switch (p_direction) {
    case 0: l_direction = Vec2::up(); m_animSuffix = "U_D"; break;
    case 1: l_direction = Vec2::right(); m_animSuffix = "R_L"; break;
    case 2: l_direction = Vec2::down(); m_animSuffix = "U_D"; break;
    case 3: l_direction = Vec2::left(); m_animSuffix = "R_L"; break;
    default:
        if (m_animator) m_animator->PlayFormat("IDLE_{0}", m_animSuffix);
        return;
    }
    looking = l_direction;
    direction = l_direction;
    if (m_animator) m_animator->PlayFormat("IDLE_{0}", m_animSuffix);
}

// Takes the period from the first two points: (2,5) and (2,1) share x, so the delay is 4. Fewer
// than two points mean a shot every turn.
void BulletBlock::setPath(BulletBlock& p_block, const std::vector<Vec2>& p_points) {
    if (p_points.size() < 2) {
        p_block.m_shootDelay = 1;
    } else {
        Vec2 l_a = p_points[0], l_b = p_points[1];
        int l_delay = p_block.m_shootDelay;  // a diagonal keeps the template's delay
        if (std::fabs(l_a.x - l_b.x) < p_block.EPSILON)
            l_delay = static_cast<int>(std::fabs(l_a.y - l_b.y));
        else if (std::fabs(l_a.y - l_b.y) < p_block.EPSILON)
            l_delay = static_cast<int>(std::fabs(l_a.x - l_b.x));
        if (l_delay < 1) {
            // A count that starts below 1 would never reach the shot.
            Log::warning(format("{0}: a firing path of no length; firing every turn", p_block.object().name()));
            l_delay = 1;
        }
        p_block.m_shootDelay = l_delay;
    }
    p_block.m_count = p_block.m_shootDelay;
}

void BulletBlock::playCountdown(int p_count) {
    if (!m_animator) return;
    if (p_count > 2) {
        std::string l_idle = format("IDLE_{0}", m_animSuffix);
        if (m_animator->currentAnimationName() != l_idle) m_animator->Play(l_idle);
    } else {
        m_animator->PlayFormat("READY_{0}_{1}", p_count, m_animSuffix);
    }
}

// With a delay of 3 the count goes 3, 2, 1: two calls show READY_2 and READY_1, the third shoots
// and sets it back to 3.
void BulletBlock::planMove() {
    int l_count = m_count;
    m_fired = false;
    m_count = l_count - 1;
    if (l_count != 1) {
        playCountdown(l_count - 1);
        return;
    }
    if (m_animator) m_animator->PlayFormat("SHOOT_{0}", m_animSuffix);
    m_count = m_shootDelay;
    // The new missile plans its move here, in the same call that creates it.
    if (Entity* l_fireball = m_map->createMissile(1, position, direction, ENEMY)) l_fireball->planMove();
    m_fired = true;
    playDistanceSound("Skull/Shoot", 0.5f);
}

void BulletBlock::render() {
    Vec3 l_scale = object().localScale();
    l_scale.x = looking == Vec2::right() ? -1.0f : 1.0f;
    object().setLocalScale(l_scale);
    Entity::render();
}

Meta BulletBlock::getMeta() {
    Meta l_meta = Entity::getMeta();
    l_meta.values.set(MetaKey::COUNT, m_count);
    l_meta.values.set(MetaKey::FIRED, m_fired);
    return l_meta;
}

void BulletBlock::applyMeta(const Meta& p_meta) {
    Entity::applyMeta(p_meta);
    m_count = p_meta.get<int>(MetaKey::COUNT, m_count);
    m_fired = p_meta.get<bool>(MetaKey::FIRED, m_fired);
    playCountdown(m_count);
    // Entity::applyMeta() enters just the block itself, so its wall is put back separately.
    enterWall();
}

} // namespace cv

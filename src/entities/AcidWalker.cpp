/*
 * A patrolling enemy that, on death, erases the tile below it and puts an acid blot in its place.
 * death() finds the cell, applyAcid() melts it and dresses the blot's edges, and applyMeta()
 * removes the blot when a restored state has the walker active again. At most one blot is tracked,
 * through m_acidTile.
 */
#include "entities/AcidWalker.h"

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "entities/AcidTile.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

namespace {

// Skips Play when the animation is already current, so repeated animate() calls don't issue it
// again.
void playUnlessPlaying(SpriteAnimation* p_animator, const std::string& p_name) {
    if (p_animator && p_animator->currentAnimationName() != p_name) p_animator->Play(p_name);
}

} // namespace

void AcidWalker::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    m_acidTileTemplate = json::stringOr(p_settings, "m_acidTileTemplate", m_acidTileTemplate);
}

void AcidWalker::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::ACID_WALKER;
    team = ENEMY;
    falls = true;
    patrolling = true;
    m_reverseFlip = true;
    // Only a scale of exactly 1 faces right; any other value faces left.
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    setRenderOrder(4);
}

void AcidWalker::planMove() { killPatrol(); }

void AcidWalker::death() {
    Character::death();
    playDistanceSound("AcidWalker/Death");
    if (m_animator) m_animator->Play("death");
    // The walker's own position moves into the cell below, even if nothing there melts. Rows start
    // at 1, so y > 0 keeps the acid inside the map.
    position += Vec2::down();
    if (position.y > 0 && m_map->hasEntity(MapController::PHYSICS_LAYER, position)) applyAcid(position);
}

// The tile is erased before the blot is created, so a missing template still leaves the hole.
void AcidWalker::applyAcid(Vec2 p_position) {
    Entity* l_tile = m_map->getEntity(MapController::PHYSICS_LAYER, p_position);
    if (!l_tile) return;
    l_tile->erase();

    // Removes an earlier blot, as the pointer is about to be overwritten.
    destroyAcidTile();
    SceneObject* l_parent = object().parent();
    m_acidTile = engine().resources().instantiate(engine(), m_acidTileTemplate, l_parent);
    if (!m_acidTile) {
        Log::warning(format("{0}: no acid tile template \"{1}\"", object().name(), m_acidTileTemplate));
        return;
    }
    m_acidTile->setWorldPosition(Vec3(p_position, 0.0f));
    auto l_acid = m_acidTile->getComponent<AcidTile>();
    if (!l_acid) {
        Log::warning(format("{0} has no AcidTile component", m_acidTileTemplate));
        return;
    }
    l_acid->playAcidDrip();
    // playAcidDrip() has hidden all edges; only those that touch a wall come back.
    auto l_showToward = [&](SceneObject* p_piece, Vec2 p_side) {
        if (p_piece && m_map->isEntity(MapController::PHYSICS_LAYER, p_position + p_side, PhysicsLayer::WALL))
            p_piece->setActive(true);
    };
    l_showToward(l_acid->topTile, Vec2::up());
    l_showToward(l_acid->bottomTile, Vec2::down());
    l_showToward(l_acid->rightTile, Vec2::right());
    l_showToward(l_acid->leftTile, Vec2::left());
}

// A death dive takes precedence over the ground check. On the ground, the walk plays only during
// the enemy move state.
void AcidWalker::animate() {
    if (!active) return;
    if (deathDiving)
        playUnlessPlaying(m_animator, "deathDive");
    else if (m_map->grounded(position, false, true))
        playUnlessPlaying(m_animator,
                          m_stateController->current() == GameStateDefinition::ENEMY_MOVE ? "walk" : "idle");
    else
        playUnlessPlaying(m_animator, "FALL");
}

void AcidWalker::applyMeta(const Meta& p_meta) {
    Character::applyMeta(p_meta);
    // Runs after the base has restored the state, so active already has its restored value here.
    if (active) destroyAcidTile();
}

void AcidWalker::destroyAcidTile() {
    if (!m_acidTile) return;
    m_acidTile->destroy();
    m_acidTile = nullptr;
}

} // namespace cv

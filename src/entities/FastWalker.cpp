/*
 * Walks an enemy up to two cells a turn and trails fading copies behind it. Each planMove call
 * makes one patrol step and counts it in steps; checkCollision sets the count back to 0 and
 * records the cell and facing as the next turn's starting point. move compares the current cell
 * with that record to choose the slide speed, and render shows the recorded facing. animate
 * chooses the body's animation and passes its state down the trail.
 */
#include "entities/FastWalker.h"

#include "animation/SpriteAnimation.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <cmath>

namespace cv {

namespace {

constexpr float ONE_TILE_STEP = GameController::PIXELS_PER_TURN;
// Twice the distance at twice the speed: a two-tile slide takes as many calls of move as a
// one-tile slide.
constexpr float TWO_TILE_STEP = 2.0f * GameController::PIXELS_PER_TURN;

void playUnlessPlaying(SpriteAnimation* p_animator, const std::string& p_name) {
    if (p_animator && p_animator->currentAnimationName() != p_name) p_animator->Play(p_name);
}

} // namespace

void FastWalker::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    for (const std::string& l_path : json::stringsOr(p_settings, "m_ghosts")) {
        if (SceneObject* l_ghost = object().find(l_path))
            m_ghosts.push_back(l_ghost);
        else
            Log::warning(format("{0}: no after-image object \"{1}\"", object().name(), l_path));
    }
}

void FastWalker::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::FAST_WALKER;
    team = ENEMY;
    falls = true;
    patrolling = true;
    doubleMove = true;
    m_reverseFlip = true;
    // Read once from the scale as placed, where 1 means right. render later writes -1 for right,
    // so the scale cannot be read this way again.
    looking = object().localScale().x == 1.0f ? Vec2::right() : Vec2::left();
    direction = looking;
    previousLooking = looking;
    if (m_renderer) m_renderer->sortingOrder = 204;
    previousPosition = position;
    m_targetPoint = position;
    setupGhosts();
}

void FastWalker::setupGhosts() {
    const int l_count = static_cast<int>(m_ghosts.size());
    SceneObject* l_parent = object().parent();
    for (int i = 0; i < l_count; ++i) {
        SceneObject& l_ghost = *m_ghosts[i];
        if (auto l_renderer = l_ghost.getComponent<SpriteRenderer>()) {
            // Opacity falls evenly and never reaches 0: three ghosts get 0.75, 0.5 and 0.25. Their
            // orders run 203, 202, 201, all behind the body at 204.
            l_renderer->color = Color{1, 1, 1, 1.0f - static_cast<float>(i + 1) / static_cast<float>(l_count + 1)};
            l_renderer->sortingOrder = 203 - i;
        }
        // Left behind in the world, so the trail does not move with the werewolf.
        if (l_parent && l_ghost.parent() != l_parent) l_ghost.setParent(*l_parent);
    }
}

void FastWalker::planMove() {
    if (steps == 1) {
        // Where the first step ended over a drop, the second is given up and steps stays at 1.
        if (falls && m_map->canFall(position, false, true)) return;
        // A first step spent turning about shows the turn before the second step walks.
        if (previousPosition.x == position.x && previousLooking != looking) previousLooking = looking;
        // The base check is named on purpose: this class's own checkCollision would set steps to 0
        // and overwrite the cell that move measures from.
        Character::checkCollision(false);
        if (!active) return;
    }
    killPatrol();
    ++steps;
}

void FastWalker::checkCollision(bool p_init) {
    Character::checkCollision(p_init);
    steps = 0;
    previousPosition = position;
    previousLooking = looking;
}

void FastWalker::move() {
    // From x 3 to x 5 the difference is 2 and the fast slide is used; 3 to 4, a turn on the spot
    // or a purely vertical move gives the slow one.
    const bool l_twoTiles = std::fabs(std::floor(position.x) - std::floor(previousPosition.x)) == 2.0f;
    // A death dive moves the cell without a step; the sprite follows the cell down.
    const Vec3 l_target(deathDiving ? position : m_targetPoint, 0.0f);
    object().setWorldPosition(
        moveTowards(object().worldPosition(), l_target, l_twoTiles ? TWO_TILE_STEP : ONE_TILE_STEP));
}

void FastWalker::updateTrail() {
    // After-images only: nobody sees a search's werewolf.
    if (m_controller && !m_controller->presentation()) return;
    const int l_count = static_cast<int>(m_ghosts.size());
    auto l_follow = [](SceneObject& p_ghost, Vec3 p_position, Vec3 p_scale, const std::string& p_animation) {
        p_ghost.setWorldPosition(p_position);
        p_ghost.setLocalScale(p_scale);
        auto l_animator = p_ghost.getComponent<SpriteAnimation>();
        // A ghost is switched on only when its animation changes, which also means Play is not
        // called again for one already running.
        if (l_animator && l_animator->currentAnimationName() != p_animation) {
            p_ghost.setActive(true);
            l_animator->Play(p_animation);
        }
    };
    // Runs from the tail forward, so each ghost copies the one ahead before that one is updated.
    // The other way round, all of them would land on the body in a single call.
    for (int i = l_count - 1; i >= 1; --i) {
        SceneObject& l_ahead = *m_ghosts[i - 1];
        auto l_aheadAnimator = l_ahead.getComponent<SpriteAnimation>();
        l_follow(*m_ghosts[i], l_ahead.worldPosition(), l_ahead.localScale(),
                 l_aheadAnimator ? l_aheadAnimator->currentAnimationName() : std::string());
    }
    if (l_count > 0) {
        Vec3 l_sprite = object().childCount() > 0 ? object().child(0).worldPosition() : object().worldPosition();
        l_follow(*m_ghosts[0], l_sprite, object().localScale(),
                 m_animator ? m_animator->currentAnimationName() : std::string());
    }
}

void FastWalker::animate() {
    if (!active) return;
    updateTrail();
    if (deathDiving)
        playUnlessPlaying(m_animator, "DEATH_DIVE");
    else if (m_map->grounded(position, false, true))
        playUnlessPlaying(m_animator,
                          m_stateController->current() == GameStateDefinition::ENEMY_MOVE ? "MOVE" : "IDLE");
    else
        playUnlessPlaying(m_animator, "FALL");
}

void FastWalker::render() {
    Vec3 l_scale = object().localScale();
    // Uses the recorded facing, so a turn made during the first step stays hidden until planMove
    // or checkCollision updates the record. A facing that is neither left nor right keeps the
    // present scale.
    if (previousLooking == Vec2::right())
        l_scale.x = -1.0f;
    else if (previousLooking == Vec2::left())
        l_scale.x = 1.0f;
    object().setLocalScale(l_scale);
    Entity::render();
}

void FastWalker::death() {
    Character::death();
    // setupGhosts moved the ghosts out to the parent, so they have to be hidden one by one.
    for (SceneObject* l_ghost : m_ghosts) l_ghost->setActive(false);
    if (m_animator) m_animator->Play("DEATH");
    playDistanceSound("Werewolf/Death");
}

void FastWalker::applyMeta(const Meta& p_meta) {
    Character::applyMeta(p_meta);
    // Snapshots are taken between turns, when the step count is 0 and the last-turn cell and
    // facing are the current ones.
    steps = 0;
    previousPosition = position;
    previousLooking = looking;
}

} // namespace cv

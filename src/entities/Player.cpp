/*
 * Handles the hunter's input, his deadly collisions, his death and revival, and the choice of his
 * animation. The game state controller decides what animate() shows: intro, finish and death have
 * clips of their own, pause leaves the picture alone, and the other states go on to the shake,
 * moving or standing choices. Walking, idle and climbing clips come in phases chosen by the
 * controller's playerWalkPhase. Animation ids are looked up once in initialize(), so the animator
 * must be known by then. Death only clears the active flag and gives the sounds and the shake,
 * while revive() restores flag, sprite, sink level and draw order.
 */
#include "entities/Player.h"

#include "animation/SpriteAnimation.h"
#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"
#include "core/Tweens.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/InputController.h"
#include "map/MapController.h"

namespace cv {

namespace {
constexpr int INTRO_RELOAD_FRAME = 3;
constexpr int FINISH_EXIT_FRAME = 10;
constexpr int DEATH_SORTING_ORDER = 3000;
constexpr float SHAKE_PUNCH_Y = -0.5f;
constexpr float SHAKE_DURATION = 0.48f;
constexpr int SHAKE_VIBRATO = 100;
constexpr float SHAKE_ELASTICITY = 0.1f;
const Vec2 DEATH_SHAKE{0, 8};
} // namespace

Player::~Player() = default;

void Player::configure(const nlohmann::json& p_settings) {
    Character::configure(p_settings);
    std::string l_target = json::stringOr(p_settings, "effectTarget", "");
    if (!l_target.empty()) {
        // An unknown child path gives a warning and leaves effectTarget null, so users of it have
        // to check.
        effectTarget = object().find(l_target);
        if (!effectTarget) Log::warning(format("{0}: no effect target \"{1}\"", object().name(), l_target));
    }
}

void Player::initialize(GameController& p_controller, int p_layer) {
    Character::initialize(p_controller, p_layer);
    id = EntityLayer::PLAYER;
    team = Entity::PLAYER;
    falls = true;
    deathDiving = false;
    looking = object().localScale().x > 0 ? Vec2::right() : Vec2::left();
    lastDirection = Vec2::zero();
    reloading = false;
    if (!m_keepRenderOrder) setRenderOrder(0);

    // An input controller on his own object wins, then one found anywhere in the engine. A new one
    // is added only when both searches fail, so m_inputController is set once this is done.
    m_inputController = object().getComponent<InputController>();
    if (!m_inputController) m_inputController = engine().findComponent<InputController>();
    if (!m_inputController) m_inputController = &object().addComponent<InputController>();
    lookUpAnimations();
}

void Player::lookUpAnimations() {
    if (!m_animator) return;
    m_looks.death = m_animator->animationId("DEATH");
    m_looks.fall = m_animator->animationId("FALL");
    m_looks.jump = m_animator->animationId("JUMP");
    // The form "WALK{0}" gives the ids of "WALK0" and "WALK1", stored at index 0 and 1. The loop
    // takes pointers because the ids are written into m_looks itself.
    for (PhasedLook* l_look : {&m_looks.walk, &m_looks.idle, &m_looks.climb, &m_looks.climbIdle})
        for (int l_phase = 0; l_phase < 2; ++l_phase)
            l_look->ids[static_cast<size_t>(l_phase)] = m_animator->animationId(format(l_look->form, l_phase));
}

int Player::getInput() {
    if (engine().input().pointer.overUi) return 0;
    return m_inputController ? m_inputController->getSwipeDirection() : 0;
}

void Player::checkCollision(bool /*p_init*/) {
    // The three dangers are tested in turn, and the first two return after death(), so one check
    // kills him at most once and plays the death sounds once. A missile of his own team is
    // ignored.
    if (Entity* l_missile = m_map->getEntity(MapController::ENEMY_MISSILE_LAYER, position);
        l_missile && l_missile->team != team) {
        l_missile->death();
        death();
        return;
    }
    if (m_map->containsObject(MapController::PHYSICS_LAYER, position, PhysicsLayer::SPIKES)) {
        death();
        return;
    }
    // Ghosts are on no map layer; only the enemy list knows where they are.
    if (Entity* l_enemy = m_map->getEnemyEntity(position); l_enemy && l_enemy->typeName() == "Ghost") death();
}

void Player::checkForHeadStep() {
    Entity* l_below = m_map->getEnemyEntity(position + Vec2::down());
    // Only a walker directly below counts; other enemies under his feet add nothing.
    if (l_below && (l_below->id & EntityLayer::WALKER) != 0) {
        Log::log("adding to head count");
        m_controller->addWalkOnHeadCount();
    }
}

void Player::hit() { death(); }

void Player::death() {
    // The hunter stays in the map: the death states still need him there.
    active = false;
    playSound("Stake/Hit");
    playSound("Hunter/Death");
    m_controller->shake(DEATH_SHAKE, Vec2::zero());
}

void Player::fellOutOfMap() {
    Log::warning(format("The hunter fell out of the map at {0}", position));
    death();
}

// Undoes what death() and the death animation changed. The active flag comes back here because
// death() never took him off the map.
void Player::revive() {
    active = true;
    if (m_renderer) m_renderer->setEnabled(true);
    m_sinkLevel = 0;
    applySink();
    // Dying lifted his sprite above everything; alive again he sorts among the other creatures.
    if (!m_keepRenderOrder) setRenderOrder(0);
}

void Player::render() { Character::render(); }

void Player::animate() {
    if (!m_animator || !m_stateController) return;
    switch (m_stateController->current()) {
    case GameStateDefinition::INTRO:
        // animate() may run again while the clip plays, and starting it anew would send it back to
        // its first frame. The name test lets it run on.
        if (m_animator->currentAnimationName() != "INTRO")
            m_animator->PlayWithOnKeyFrameEvent("INTRO", [this](int p_frame) {
                // m_playedReload is not reset in this class, so the reload sound is heard once per
                // hunter object even if the intro clip starts again.
                if (p_frame == INTRO_RELOAD_FRAME && !m_playedReload) {
                    playSound("Hunter/Reload");
                    m_playedReload = true;
                }
            });
        return;
    case GameStateDefinition::FINISH:
        if (m_animator->currentAnimationName() != "FINISH")
            m_animator->PlayWithOnKeyFrameEvent("FINISH", [this](int p_frame) {
                if (p_frame == FINISH_EXIT_FRAME) playSound("Hunter/Exit");
            });
        return;
    case GameStateDefinition::DEATH:
        // Lifts him above the order that initialize() and revive() give him; revive() is what
        // brings it down again.
        if (m_renderer) m_renderer->sortingOrder = DEATH_SORTING_ORDER;
        playAnimation(m_looks.death);
        return;
    case GameStateDefinition::PAUSE:
        return;
    default:
        break;
    }
    GameStateDefinition l_state = m_stateController->current();
    // A running stake shake comes before the state, so he keeps the climbing look even while
    // falling or standing. It counts down only in calls that get past the switch, so a pause holds
    // it.
    if (stakeShake > 0) {
        playStakeShake();
    } else if (l_state == GameStateDefinition::DEATH_DIVE) {
        playAnimation(m_looks.fall);
    } else if (l_state == GameStateDefinition::PLAYER_MOVE || l_state == GameStateDefinition::PRE_PLAYER_MOVE ||
               reloading) {
        playMoving();
    } else if (l_state == GameStateDefinition::IDLE || l_state == GameStateDefinition::ENEMY_MOVE) {
        playStanding();
    }
}

void Player::playStakeShake() {
    // True only in the first call of a shake, when the counter still holds its full 12. The tween
    // therefore starts once, while the climbing look is shown for 12 calls, from 12 down to 1.
    if (stakeShake == STAKE_SHAKE_DELAY && m_renderer) {
        // An unfinished shake is brought to its end first, so two punches never move the same
        // sprite at once.
        if (m_shakeTween.isActive()) m_shakeTween.complete();
        m_shakeTween = tweens::punchPosition(m_renderer->object(), Vec3(0, SHAKE_PUNCH_Y, 0), SHAKE_DURATION,
                                             SHAKE_VIBRATO, SHAKE_ELASTICITY);
    }
    --stakeShake;
    playWalkPhase(m_looks.climb);
}

void Player::playMoving() {
    // Reloading is tested first because animate() also comes here for it outside the move states,
    // when direction may be left from an earlier step.
    if (reloading) {
        playWalkPhase(m_looks.idle);
    } else if (direction == Vec2::right() || direction == Vec2::left()) {
        playWalkPhase(m_looks.walk);
    } else if (direction == Vec2::up()) {
        if (onLadder()) playWalkPhase(m_looks.climb);
        else playAnimation(m_looks.jump);
    } else if (direction == Vec2::down()) {
        if (onLadder()) playWalkPhase(m_looks.climb);
        else playAnimation(m_looks.fall);
    }
    // Kept for playStanding(), which has no current move to go by.
    lastDirection = direction;
}

void Player::playStanding() {
    // A hunter with nothing under him between moves keeps the jump look if he last went up, and
    // otherwise shows the fall. Off a ladder and with footing he idles.
    if (onLadder()) playWalkPhase(m_looks.climbIdle);
    else if (m_map->canFall(position, true, true)) playAnimation(lastDirection == Vec2::up() ? m_looks.jump : m_looks.fall);
    else playWalkPhase(m_looks.idle);
}

void Player::playAnimation(int p_id) { m_animator->playUnlessCurrent(p_id); }

void Player::playWalkPhase(const PhasedLook& p_look) {
    int l_phase = m_controller->playerWalkPhase;
    // Only phases 0 and 1 have stored ids, and this test also keeps the array index in range.
    if (l_phase == 0 || l_phase == 1) {
        playAnimation(p_look.ids[static_cast<size_t>(l_phase)]);
        return;
    }
    // A level file may start him in any phase; such a name is looked up as it comes.
    std::string l_name = format(p_look.form, l_phase);
    if (m_animator->currentAnimationName() != l_name) m_animator->Play(l_name);
}

bool Player::onLadder() const {
    return m_map->containsObject(MapController::PHYSICS_LAYER, position, PhysicsLayer::LADDER);
}

void Player::bump(Vec2 p_direction) {
    // A bump during a running one is dropped, so held input cannot pile up offsets. A refused move
    // to the right nudges the sprite 3 pixels right; his map position does not change.
    if (!m_renderer || m_bumpTween.isActive()) return;
    Vec3 l_punch{p_direction.x * BUMP_PIXELS * GameController::PIXEL_SIZE, p_direction.y * BUMP_PIXELS * GameController::PIXEL_SIZE, 0};
    m_bumpTween = tweens::punchPosition(m_renderer->object(), l_punch, BUMP_TIME, 1, 0.0f);
}

} // namespace cv

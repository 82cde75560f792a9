/*
 * Turns one polled input into the start of a turn. A pending reload comes first and uses the turn
 * without reading input; otherwise a direction goes to tryMove() and a tap to throwStake(). A
 * step, push, throw or reload sets turnCount() to TURN_DELAY and switches to PRE_PLAYER_MOVE,
 * while a refusal leaves this state waiting.
 */
#include "game/states/IdleState.h"

#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "entities/Crate.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "game/SwipeDirection.h"
#include "map/MapController.h"

namespace cv {

namespace {
void play(GameController& p_controller, const std::string& p_key) {
    if (AudioManager* l_audio = AudioManager::Instance(p_controller.engine())) l_audio->play(p_key, 0);
}
} // namespace

void IdleState::start() { m_promptCount = PROMPT_DELAY; }

void IdleState::update() {
    --m_promptCount;
    if (m_promptCount <= 0 && !m_promptOpen) m_promptOpen = true;
    if (!m_player) return;
    m_player->direction = Vec2::zero();
    if (m_player->reloading) {
        m_player->reloading = false;
        turnCount() = GameController::TURN_DELAY;
        m_stateController.setState(GameStateDefinition::PRE_PLAYER_MOVE);
        play(m_controller, "Hunter/Reload");
        return;
    }
    int l_input = m_controller.takeInput();
    // An update without a direction forgets the refused one, so pressing the same way again bumps
    // again.
    if ((l_input & SwipeDirection::DIRECTIONS) == 0) m_refused = Vec2::zero();
    if ((l_input & SwipeDirection::DIRECTIONS) != 0) tryMove(l_input);
    else if ((l_input & SwipeDirection::TAP) != 0) throwStake();
}

void IdleState::refuse(Vec2 p_direction) {
    if (p_direction.isZero() || p_direction == m_refused) return;
    m_refused = p_direction;
    m_player->bump(p_direction);
    play(m_controller, "Hunter/Bump");
}

void IdleState::tryMove(int p_input) {
    Player& l_hunter = *m_player;
    int l_sinkLevel = l_hunter.sinkLevel();
    if (m_promptOpen) {
        m_controller.closePrompt();
        m_promptOpen = false;
    }
    Vec2 l_direction = SwipeDirection::getDirection(p_input);
    l_hunter.direction = l_direction;
    bool l_allowed = m_map.canMove(l_hunter, l_direction);
    Crate* l_crate = nullptr;
    bool l_sideways = l_direction == Vec2::left() || l_direction == Vec2::right();
    Vec2 l_target = l_hunter.position + l_direction;
    // The blocker is looked up for a sideways step only; a blocked step up or down is refused
    // outright.
    if (l_sideways && !l_allowed && m_map.hasEntity(MapController::ENTITY_LAYER, l_target)) {
        Entity* l_blocker = m_map.getEntity(MapController::ENTITY_LAYER, l_target);
        auto* l_creature = dynamic_cast<Character*>(l_blocker);
        if ((l_crate = dynamic_cast<Crate*>(l_blocker))) {
            // The crate has to be able to move the same way itself, or the push is refused before
            // an undo point is made.
            if (!m_map.canMove(*l_crate, l_direction)) return refuse(l_direction);
        } else if (l_creature && l_creature->team != l_hunter.team && l_creature->canKillPlayer()) {
            // Stepping into a creature of another team that can kill ends in death() at once,
            // without an undo point or a planned move.
            l_creature->setKilledPlayer();
            l_hunter.hit();
            m_controller.death();
            return;
        } else {
            return refuse(l_direction);
        }
    } else if (!l_allowed) {
        return refuse(l_direction);
    }
    m_refused = Vec2::zero();
    m_map.createUndoPoint();
    if (l_crate) {
        // Planned before the hunter so the cell he walks into is free.
        l_crate->pushed = true;
        l_crate->direction = l_hunter.direction;
        l_crate->planMove();
    }
    if (l_direction == Vec2::right()) l_hunter.looking = Vec2::right();
    else if (l_direction == Vec2::left()) l_hunter.looking = Vec2::left();
    Vec2 l_from = l_hunter.position;
    // A sunken hunter going up is not planned here, yet the turn still runs and his direction
    // stays up.
    bool l_risingFromSand = l_sinkLevel > 0 && l_direction == Vec2::up();
    if (!l_risingFromSand) l_hunter.planMove();
    bool l_ladderFrom = m_map.isEntity(MapController::PHYSICS_LAYER, l_from, PhysicsLayer::LADDER);
    bool l_ladderTo = m_map.isEntity(MapController::PHYSICS_LAYER, l_from + l_direction, PhysicsLayer::LADDER);
    // The jump test comes first: going up from a cell without a ladder onto one sounds as a jump,
    // going down onto one as a climb.
    if (l_direction == Vec2::up() && !l_ladderFrom)
        play(m_controller, "Hunter/Jump");
    else if (!l_sideways && (l_ladderFrom || l_ladderTo))
        play(m_controller, "Hunter/Climb");
    else
        play(m_controller, l_crate ? "Crate/Move" : "Hunter/Step");
    turnCount() = GameController::TURN_DELAY;
    m_stateController.setState(GameStateDefinition::PRE_PLAYER_MOVE);
    l_hunter.stakeShake = 0;
}

void IdleState::throwStake() {
    Player& l_hunter = *m_player;
    m_map.createUndoPoint();
    m_map.createMissile(1, l_hunter.position, l_hunter.looking, Entity::PLAYER);
    play(m_controller, "Hunter/Shoot");
    // Makes a later update() of this state spend a whole turn on reloading before it takes input.
    l_hunter.reloading = true;
    turnCount() = GameController::TURN_DELAY;
    l_hunter.stakeShake = 0;
    m_stateController.setState(GameStateDefinition::PRE_PLAYER_MOVE);
}

} // namespace cv

/*
 * Builds one object per state and passes control between them: initialize() starts INTRO,
 * setState() ends the current state and starts the next, and update() steps whichever is current.
 * The objects are reused on every visit, so a state that counts must reset its counter in start().
 */
#include "game/GameStateController.h"

#include "game/GameState.h"
#include "game/states/DeathDiveState.h"
#include "game/states/DeathState.h"
#include "game/states/EnemyMoveState.h"
#include "game/states/FinishState.h"
#include "game/states/IdleState.h"
#include "game/states/IntroState.h"
#include "game/states/PauseState.h"
#include "game/states/PlayerMoveState.h"
#include "game/states/PrePlayerMoveState.h"

namespace cv {

GameStateController::GameStateController() = default;
GameStateController::~GameStateController() = default;

void GameStateController::initialize(GameController& p_controller) {
    m_controller = &p_controller;
    // Destroys the states of an earlier initialize() without calling end() on the current one.
    m_states.clear();
    m_states[GameStateDefinition::INTRO] = std::make_unique<IntroState>(p_controller);
    m_states[GameStateDefinition::IDLE] = std::make_unique<IdleState>(p_controller);
    m_states[GameStateDefinition::PRE_PLAYER_MOVE] = std::make_unique<PrePlayerMoveState>(p_controller);
    m_states[GameStateDefinition::PLAYER_MOVE] = std::make_unique<PlayerMoveState>(p_controller);
    m_states[GameStateDefinition::ENEMY_MOVE] = std::make_unique<EnemyMoveState>(p_controller);
    m_states[GameStateDefinition::DEATH_DIVE] = std::make_unique<DeathDiveState>(p_controller);
    m_states[GameStateDefinition::DEATH] = std::make_unique<DeathState>(p_controller);
    m_states[GameStateDefinition::FINISH] = std::make_unique<FinishState>(p_controller);
    m_states[GameStateDefinition::PAUSE] = std::make_unique<PauseState>(p_controller);
    // Set directly, because setState() would first call end() on a state that was never started.
    m_current = GameStateDefinition::INTRO;
    m_states[m_current]->start();
}

GameState* GameStateController::state(GameStateDefinition p_state) const {
    auto l_it = m_states.find(p_state);
    // Null before initialize(), in which case setState() and update() skip the hooks.
    return l_it == m_states.end() ? nullptr : l_it->second.get();
}

void GameStateController::setState(GameStateDefinition p_state) {
    if (GameState* l_old = state(m_current)) l_old->end();
    // Changed before start() runs, so a nested setState() ends the new state instead of ending the
    // old one twice.
    m_current = p_state;
    // A start() may change state again; the inner change is the one that stands.
    if (GameState* l_new = state(p_state)) l_new->start();
}

void GameStateController::update() {
    if (GameState* l_state = state(m_current)) l_state->update();
}

} // namespace cv

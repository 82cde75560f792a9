/*
 * Takes the map reference and the player pointer once, at construction, so a player set on the
 * controller later goes unnoticed here.
 */
#include "game/GameState.h"

#include "game/GameController.h"

namespace cv {

GameState::GameState(GameController& p_controller)
    : m_controller(p_controller), m_stateController(p_controller.stateController()), m_map(p_controller.map()),
      m_player(p_controller.player()) {}

int& GameState::turnCount() { return m_controller.turnCount; }

int& GameState::turnFrames() { return m_controller.turnFrames; }

} // namespace cv

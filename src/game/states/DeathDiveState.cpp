/*
 * Moves the hunter every step and, when the turn counter runs out, either plans one more cell
 * lasting TURN_DELAY steps or hands over to DEATH.
 */
#include "game/states/DeathDiveState.h"

#include "entities/Player.h"
#include "game/GameController.h"

namespace cv {

void DeathDiveState::start() { m_controller.openPrompt(); }

void DeathDiveState::update() {
    --turnCount();
    ++turnFrames();
    if (!m_player) return;
    m_player->move();
    if (turnCount() > 0) return;
    if (m_player->fallCheck(false)) {
        m_player->planMove();
        turnCount() = GameController::TURN_DELAY;
    } else {
        m_stateController.setState(GameStateDefinition::DEATH);
    }
}

} // namespace cv

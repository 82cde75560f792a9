/*
 * Resets both walk phases on entry, then counts INTRO_DELAY down by one per update and switches to
 * IDLE at zero.
 */
#include "game/states/IntroState.h"

#include "entities/Character.h"
#include "game/GameController.h"

namespace cv {

void IntroState::start() {
    m_introCount = GameController::INTRO_DELAY;
    m_controller.playerWalkPhase = 0;
    m_controller.enemyWalkPhase = 0;
}

void IntroState::update() {
    --m_introCount;
    ++turnFrames();
    if (m_introCount <= 0) m_stateController.setState(GameStateDefinition::IDLE);
}

} // namespace cv

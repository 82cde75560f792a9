#include "game/states/IntroState.h"

#include "entities/Character.h"
#include "game/GameController.h"

namespace cv {

void IntroState::start() {
    m_introCount = GameController::INTRO_DELAY;
    Character::playerWalkPhase = 0;
    Character::enemyWalkPhase = 0;
}

void IntroState::update() {
    --m_introCount;
    ++turnFrames();
    if (m_introCount <= 0) m_stateController.setState(GameStateDefinition::IDLE);
}

} // namespace cv

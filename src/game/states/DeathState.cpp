#include "game/states/DeathState.h"

#include "game/GameController.h"

namespace cv {

void DeathState::start() { m_deathCount = GameController::DEATH_DELAY; }

void DeathState::update() {
    --m_deathCount;
    ++turnFrames();
    // A lunge under way finishes its swing.
    if (turnCount() > 0) --turnCount();
    if (m_deathCount <= 0) m_controller.onLevelFailure();
}

} // namespace cv

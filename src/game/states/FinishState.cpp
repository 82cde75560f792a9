/*
 * Plays the win sound and flips the hunter's looking on entry, then counts FINISH_DELAY down and
 * reports completion on each update from zero onwards.
 */
#include "game/states/FinishState.h"

#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "entities/Player.h"
#include "game/GameController.h"

namespace cv {

void FinishState::start() {
    if (AudioManager* l_audio = AudioManager::Instance(m_controller.engine())) l_audio->play("Gameplay/Win", 0);
    m_finishCount = GameController::FINISH_DELAY;
    if (m_player) m_player->looking = -m_player->looking;
}

void FinishState::update() {
    --m_finishCount;
    ++turnFrames();
    if (m_finishCount <= 0) m_controller.onLevelComplete();
}

} // namespace cv

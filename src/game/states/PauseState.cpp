/*
 * Sets the music volume to 0.5 on entry and back to 1.0 in end(), skipping both when
 * AudioManager::Instance() gives null.
 */
#include "game/states/PauseState.h"

#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "game/GameController.h"

namespace cv {

namespace {
void setMusicVolume(GameController& p_controller, float p_volume) {
    if (AudioManager* l_audio = AudioManager::Instance(p_controller.engine())) l_audio->setMusicVolume(p_volume);
}
} // namespace

void PauseState::start() { setMusicVolume(m_controller, 0.5f); }

void PauseState::update() { ++turnFrames(); }

void PauseState::end() { setMusicVolume(m_controller, 1.0f); }

} // namespace cv

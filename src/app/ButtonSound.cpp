#include "app/ButtonSound.h"

#include "audio/AudioManager.h"
#include "core/Button.h"
#include "core/JsonRead.h"

namespace cv {

void ButtonSound::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_buttonSound = json::stringOr(p_settings, "m_buttonSound", m_buttonSound);
}

void ButtonSound::takeAudio() {
    if (!m_audio) m_audio = AudioManager::Instance(engine());
}

void ButtonSound::frameUpdate() {
    // The first frame is this component's start; nothing to do after it.
    takeAudio();
    Component::frameUpdate();
}

void ButtonSound::onPointerDown() {
    if (Button* l_button = object().getComponent<Button>(); l_button && !l_button->interactable) return;
    takeAudio();
    if (m_audio) m_audio->play(m_buttonSound);
}

} // namespace cv

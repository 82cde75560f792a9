/*
 * Runs a menu that offers a revive while a heartbeat plays. open asks once whether a video can be
 * watched and keeps the answer in m_reviveLive; the button, the heart, the two labels and the undo
 * key all follow that answer, even if a video becomes available or is lost later. close clears it
 * together with the listeners and the sound.
 */
#include "app/ReviveMenu.h"

#include "app/IApplicationController.h"
#include "audio/AudioManager.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/RectTransform.h"
#include "services/AdsController.h"

namespace cv {

namespace {

// Null after a warning when there is no manager; open and close then carry on without the sound.
AudioManager* audioOf(Engine& p_engine) {
    AudioManager* l_audio = AudioManager::Instance(p_engine);
    if (!l_audio) Log::warning("No audio manager for the revive menu's heartbeat");
    return l_audio;
}

} // namespace

void ReviveMenu::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_reviveButton = viewPart<Button>(object(), p_settings, "m_reviveButton");
    m_quitButton = viewPart<Button>(object(), p_settings, "m_quitButton");
    m_background = viewPart<CanvasGroup>(object(), p_settings, "m_background");
    m_content = viewPart<RectTransform>(object(), p_settings, "m_content");
    m_heart = viewPart<CanvasAnimator>(object(), p_settings, "m_heart");
    m_continueLabel = viewObject(object(), p_settings, "m_continueLabel");
    m_noAdsLabel = viewObject(object(), p_settings, "m_noAdsLabel");
}

// Needs a controller, a connection, an ads controller and an available video, tested in that
// order; the first one missing means no revive.
bool ReviveMenu::canWatchVideo() const {
    if (!m_controller || !m_controller->online()) return false;
    AdsController* l_ads = m_controller->adsController();
    return l_ads && l_ads->isRewardedVideoAvailable();
}

// Sets the whole position, so x returns to 0: the heart sits at {0, -12} when live and at {0, 8}
// when disabled.
void ReviveMenu::showHeart(const char* p_state, float p_y) {
    if (!m_heart) return;
    m_heart->play(p_state);
    if (auto l_rect = m_heart->object().getComponent<RectTransform>()) l_rect->anchoredPosition = {0, p_y};
}

void ReviveMenu::open() {
    if (AudioManager* l_audio = audioOf(engine())) l_audio->playHeartbeatAmbient();
    m_canvas = m_content ? m_content->object().getComponent<CanvasGroup>() : nullptr;
    if (m_canvas && m_background) doPopupInAnimation(*m_content, *m_canvas, *m_background);
    else Log::warning(object().name() + ": no panel and backdrop to pop up");
    m_listeners.add(m_quitButton, [this] { m_quitAction.invoke(); });
    bool l_live = canWatchVideo();
    m_reviveLive = l_live;
    if (l_live) {
        m_listeners.add(m_reviveButton, [this] { m_reviveAction.invoke(); });
        showHeart("Idle", HEART_Y_LIVE);
    } else {
        // The button gets no listener on this path either, so a click has nothing to invoke.
        if (m_reviveButton) m_reviveButton->interactable = false;
        showHeart("Disabled", HEART_Y_DISABLED);
    }
    if (m_continueLabel) m_continueLabel->setActive(l_live);
    if (m_noAdsLabel) m_noAdsLabel->setActive(!l_live);
}

// The key bypasses the button, so the flag is tested here. Once close has cleared it, a menu still
// on screen for the fade time cannot revive.
void ReviveMenu::pressRevive() {
    if (m_reviveLive) m_reviveAction.invoke();
}

void ReviveMenu::close() {
    m_reviveLive = false;
    m_listeners.removeAll();
    if (AudioManager* l_audio = audioOf(engine())) l_audio->stopHeartbeatAmbient();
    View::close();
}

} // namespace cv

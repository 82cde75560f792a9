/*
 * Runs the main menu: its buttons, the settings panel with the music and sound switches, and the
 * Back key. open() attaches the listeners, fits the layout, starts the audio and then sets the
 * switches, in that order, and close() detaches everything again. Requests such as saving a
 * switch, opening the privacy panel or quitting go to the application's controller, and do nothing
 * without one. frameUpdate() measures the time spent in settings and decides what Back means at
 * the moment.
 */
#include "app/MainMenuView.h"

#include "app/DownPressToggle.h"
#include "app/IApplicationController.h"
#include "app/ViewController.h"
#include "app/ViewParts.h"
#include "audio/AudioManager.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/Engine.h"
#include "core/RectTransform.h"
#include "services/GameServiceController.h"
#include "services/GameServices.h"

namespace cv {

void MainMenuView::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    SceneObject& l_o = object();
    m_playButton = viewPart<Button>(l_o, p_settings, "m_playButton", m_playButton);
    m_musicToggle = viewPart<DownPressToggle>(l_o, p_settings, "m_musicToggle", m_musicToggle);
    m_soundToggle = viewPart<DownPressToggle>(l_o, p_settings, "m_soundToggle", m_soundToggle);
    m_closeButton = viewPart<Button>(l_o, p_settings, "m_closeButton", m_closeButton);
    m_settingsButton = viewPart<Button>(l_o, p_settings, "m_settingsButton", m_settingsButton);
    m_trovaneButton = viewPart<Button>(l_o, p_settings, "m_trovaneButton", m_trovaneButton);
    m_settingsMenu = viewPart<RectTransform>(l_o, p_settings, "m_settingsMenu", m_settingsMenu);
    m_settingsContent = viewPart<RectTransform>(l_o, p_settings, "m_settingsContent", m_settingsContent);
    m_settingsBackground = viewPart<CanvasGroup>(l_o, p_settings, "m_settingsBackground", m_settingsBackground);
    m_titleRect = viewPart<RectTransform>(l_o, p_settings, "m_titleRect", m_titleRect);
    m_trovanePrivacy = viewPart<Button>(l_o, p_settings, "m_trovanePrivacy", m_trovanePrivacy);
    m_achievementsButton = viewPart<Button>(l_o, p_settings, "m_achievementsButton", m_achievementsButton);
}

// One missing button is logged and left out, so an incomplete template still gives a menu with the
// others working.
void MainMenuView::listen(Button* p_button, std::function<void()> p_listener) {
    if (!p_button) {
        Log::warning("The main menu misses a button");
        return;
    }
    m_listeners.add(p_button, std::move(p_listener));
}

void MainMenuView::open() {
    // Has no template setting of its own: it is taken from the content object, and the settings
    // panel will not open without it.
    if (m_settingsContent) m_settingsCanvas = m_settingsContent->object().getComponent<CanvasGroup>();
    listen(m_playButton, [this] { m_playAction.invoke(); });
    listen(m_settingsButton, [this] { openSettings(); });
    listen(m_trovanePrivacy, [this] { openPrivacyPolicy(); });
    listen(m_closeButton, [this] { closeSettings(); });
    listen(m_trovaneButton, [this] { openTrovaneGames(); });
    listen(m_achievementsButton, [this] {
        // Looked up at the click rather than in open(), so a shell without achievements simply
        // ignores the button.
        if (GameServiceController* l_achievements = m_controller ? m_controller->achievements() : nullptr)
            l_achievements->showAchievements();
    });
    // The tickets are kept because close() needs them to detach exactly these two actions.
    if (m_musicToggle) m_musicListener = m_musicToggle->addOnClickAction([this](bool p_on) { onToggleMusic(p_on); });
    if (m_soundToggle) m_soundListener = m_soundToggle->addOnClickAction([this](bool p_on) { onToggleSound(p_on); });

    fitToScreen(engine().camera().aspect());

    AudioManager* l_audio = AudioManager::Instance(engine());
    if (l_audio) {
        l_audio->playMenuMusic();
        l_audio->playTitleAmbient();
    }
    if (CanvasAnimator* l_intro = m_playButton ? m_playButton->object().getComponent<CanvasAnimator>() : nullptr)
        l_intro->play("Intro-First");

    // Setting the switches saves both settings again, on every visit.
    bool l_music = l_audio ? l_audio->isPlayingMusic() : true;
    // Both states are read before either switch is set, so the first switch's listener cannot
    // affect the second reading. Without an audio manager both switches show as on.
    bool l_sound = l_audio ? l_audio->isPlayingSound() : true;
    // The listeners were attached above, so these calls reach onToggleMusic() and onToggleSound().
    if (m_musicToggle) m_musicToggle->setIsOn(l_music);
    if (m_soundToggle) m_soundToggle->setIsOn(l_sound);
}

// Picks the title's height and the Play button's scale from the screen's width divided by its
// height, which must be above zero. Above WIDE_ASPECT the button keeps full size. Down to
// NARROW_ASPECT it shrinks in proportion: an aspect of 2.0 gives 2.0 / 2.165, about 0.92. Below
// that it grows again: 1.5 gives (1.75 / 1.5 - 1) / 1.7 + 0.808, about 0.91.
void MainMenuView::fitToScreen(float p_aspect) {
    if (!m_playButton || !m_titleRect) {
        Log::warning("The main menu has no title or Play button to fit");
        return;
    }
    SceneObject& l_play = m_playButton->object();
    // Back to full size first, because the middle case multiplies the current scale and repeated
    // calls would otherwise keep shrinking the button.
    l_play.setLocalScale({1, 1, 1});
    if (p_aspect > WIDE_ASPECT) {
        m_titleRect->anchoredPosition = {0, -82};
        return;
    }
    m_titleRect->anchoredPosition = {0, -100};
    if (p_aspect > NARROW_ASPECT) {
        l_play.setLocalScale(l_play.localScale() * (p_aspect / WIDE_ASPECT));
    } else {
        // Meets the rule above at 1.75, where both give 1.75 / 2.165.
        float l_scale = ((NARROW_ASPECT / p_aspect) - 1.0f) / 1.7f + 0.8083141f;
        l_play.setLocalScale({l_scale, l_scale, l_scale});
    }
}

void MainMenuView::close() {
    m_listeners.removeAll();
    // Makes frameUpdate() ignore Back from here on.
    m_closed = true;
    if (m_musicToggle) m_musicToggle->removeOnClickAction(m_musicListener);
    if (m_soundToggle) m_soundToggle->removeOnClickAction(m_soundListener);
    View::close();
}

void MainMenuView::openSettings() {
    // All four parts are needed for the pop-in, so an incomplete panel stays shut and
    // m_settingsOpen stays false.
    if (!m_settingsMenu || !m_settingsContent || !m_settingsCanvas || !m_settingsBackground) {
        Log::warning("The main menu has no complete settings panel");
        return;
    }
    m_settingsOpen = true;
    m_settingsMenu->object().setActive(true);
    doPopupInAnimation(*m_settingsContent, *m_settingsCanvas, *m_settingsBackground);
}

void MainMenuView::closeSettings() {
    if (!m_settingsMenu || !m_settingsContent || !m_settingsCanvas || !m_settingsBackground) return;
    // The flag drops at once, but the menu object stays active until the pop-out has finished.
    // Until then frameUpdate() still counts the time as spent in settings.
    m_settingsOpen = false;
    SceneObject* l_menu = &m_settingsMenu->object();
    doPopupOutAnimation(*m_settingsContent, *m_settingsCanvas, *m_settingsBackground,
                        [l_menu] { l_menu->setActive(false); });
}

void MainMenuView::onToggleMusic(bool p_isOn) {
    if (m_controller) m_controller->setPlayMusic(p_isOn);
}

void MainMenuView::onToggleSound(bool p_isOn) {
    if (m_controller) m_controller->setPlaySound(p_isOn);
}

void MainMenuView::Quit(const std::string& /*p_msg*/) {
    if (m_controller) m_controller->quit();
}

void MainMenuView::openPrivacyPolicy() {
    if (m_controller) m_controller->viewController().open(ViewDefinition::PRIVACY);
}

// Looks in the view controller's set of open views for the three panels that can lie over the
// menu; one is enough. Without a controller the answer is no.
bool MainMenuView::panelOpen() const {
    if (!m_controller) return false;
    const auto& l_open = m_controller->viewController().m_open;
    return l_open.count(ViewDefinition::ABOUT) || l_open.count(ViewDefinition::PRIVACY) ||
           l_open.count(ViewDefinition::ACHIEVEMENTS);
}

void MainMenuView::frameUpdate() {
    if (m_settingsMenu && m_settingsMenu->object().activeInHierarchy()) {
        // Adds up over the life of the view, as closing the panel does not reset it: two visits of
        // 10 seconds count as 20.
        m_timeInSettingsMenu += static_cast<float>(engine().clock().deltaTime());
        if (m_timeInSettingsMenu >= GameServiceController::TIME_INSIDE_CREDITS_MENU) {
            // One-shot in the controller, so asking every frame is harmless.
            if (auto l_achievements = engine().findComponent<GameServiceController>())
                l_achievements->unlockThanksAchievement();
        }
    }
    // Back over an about, privacy or achievements panel is that panel's.
    if (m_closed || !engine().input().backPressed || panelOpen()) return;
    // Back undoes one layer per press: with settings open it closes them, and only a later press
    // can leave the game.
    if (m_settingsOpen) {
        closeSettings();
    } else {
        // Without a confirmation to ask (a desktop), Back at the main menu leaves the game.
        GameServices* l_services = m_controller ? m_controller->gameServices() : nullptr;
        // A true result means that the question is being shown, so the menu stays; with no
        // services, or a false result, the game quits at once.
        if (!l_services || !l_services->ShowExitConfirm()) Quit("");
    }
}

} // namespace cv

#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "app/ViewParts.h"
#include "core/Button.h"

#include <string>

namespace cv {

class CanvasGroup;
class DownPressToggle;
class RectTransform;

// The title screen: Play, the maker's buttons and the settings panel with the music and sound
// switches.
class MainMenuView final : public View {
public:
    // Aspect ratios of the screen fitting (width over height).
    static constexpr float WIDE_ASPECT = 2.165f;
    static constexpr float NARROW_ASPECT = 1.75f;

    Button* m_playButton = nullptr;
    DownPressToggle* m_musicToggle = nullptr;
    DownPressToggle* m_soundToggle = nullptr;
    Button* m_closeButton = nullptr;
    Button* m_settingsButton = nullptr;
    Button* m_trovaneButton = nullptr;
    RectTransform* m_settingsMenu = nullptr;
    RectTransform* m_settingsContent = nullptr;
    CanvasGroup* m_settingsBackground = nullptr;
    RectTransform* m_titleRect = nullptr;
    Button* m_trovanePrivacy = nullptr;
    ActionList m_playAction;
    float m_timeInSettingsMenu = 0.0f;
    CanvasGroup* m_settingsCanvas = nullptr;
    bool m_settingsOpen = false;
    // Opens the achievements view.
    Button* m_achievementsButton = nullptr;

    // The fields above as paths below the view.
    void configure(const nlohmann::json& p_settings) override;
    void open() override;
    void close() override;
    void frameUpdate() override;

    int addPlayAction(ActionList::Action p_playAction) { return m_playAction.add(std::move(p_playAction)); }
    void removePlayAction(int p_playAction) { m_playAction.remove(p_playAction); }
    // The native exit confirmation's way out; p_msg is not used.
    void Quit(const std::string& p_msg);

    void openSettings();
    void closeSettings();
    void onToggleMusic(bool p_isOn);
    void onToggleSound(bool p_isOn);
    // Sizes the title and Play for a screen of aspect p_aspect.
    void fitToScreen(float p_aspect);

private:
    void openPrivacyPolicy();
    bool panelOpen() const;
    void listen(Button* p_button, std::function<void()> p_listener);

    ClickListeners m_listeners;
    // A closed view stays on screen a moment under the overlay; the Back key is no longer its own.
    bool m_closed = false;
    int m_musicListener = 0;
    int m_soundListener = 0;
};

} // namespace cv

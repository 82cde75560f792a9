#pragma once

#include "app/View.h"

namespace cv {

class CanvasAnimator;

// The opening scene: the chest and coffin animation and the maker's logo, then the intro state
// moves on.
class IntroView final : public View {
public:
    static constexpr float INTRO_SECONDS = 5.0f;

    CanvasAnimator* m_introAnimator = nullptr;
    CanvasAnimator* m_trovaneLogo = nullptr;
    CanvasAnimator* m_chestAnimator = nullptr;
    bool finished = false;

    // "m_introAnimator", "m_trovaneLogo", "m_chestAnimator": paths below the view.
    void configure(const nlohmann::json& p_settings) override;
    // Also starts the game-services sign-in.
    void open() override;

    // Cues of the template's animations.
    void playCoffinOpen();
    void playZorbySound();
    void playTrovaneShine();
    bool receiveMessage(const std::string& p_name) override;
};

// Relays the intro's animation events into sounds.
class AnimationEvents final : public Component {
public:
    IntroView* m_introView = nullptr;

    // "m_introView": a path from this object; the nearest IntroView above it by default.
    void configure(const nlohmann::json& p_settings) override;

    void playCoffinSound();
    void playBats();
    void playZorbySound();
    bool receiveMessage(const std::string& p_name) override;
};

// Relays the main menu's title animation events into sounds.
class MainMenuAnimationEvents final : public Component {
public:
    void playSlashSound();
    void playMummyLaugh();
    void playBrideLaugh();
    bool receiveMessage(const std::string& p_name) override;
};

// Plays a sound through the audio manager, if the game has one.
void playMenuSound(Engine& p_engine, const std::string& p_key);

} // namespace cv

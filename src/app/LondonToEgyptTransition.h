#pragma once

#include "app/View.h"
#include "core/Button.h"

namespace cv {

// The ride from London to Egypt between the two parts of the game; it can be skipped.
class LondonToEgyptTransition final : public View {
public:
    static constexpr float HORSE_DELAY = 0.25f;

    float m_animationTime = 10.0f;
    Button* m_skipButton = nullptr;
    bool m_countDown = false;
    float m_animationTimer = 0.0f;
    bool m_finished = false;

    // "m_animationTime" (seconds) and "m_skipButton" (a path below the view).
    void configure(const nlohmann::json& p_settings) override;
    void open() override;
    void frameUpdate() override;

    bool finished() const { return m_finished; }
    void skip();

    // Cues of the template's animation.
    void OnCutSceneStart();
    void OnCutSceneFadingOut();
    bool receiveMessage(const std::string& p_name) override;

private:
    Button::ListenerId m_skipListener = 0;
};

} // namespace cv

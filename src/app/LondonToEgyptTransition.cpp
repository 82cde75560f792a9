/*
 * Times the ride and reports when it is over. open() starts the count, frameUpdate() adds each
 * frame's time, and either reaching m_animationTime or a skip sets m_finished. The template's
 * animation only cues the horse sounds and has no say in when the scene ends.
 */
#include "app/LondonToEgyptTransition.h"

#include "app/IntroView.h"
#include "app/ViewParts.h"
#include "core/Engine.h"

namespace cv {

void LondonToEgyptTransition::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_animationTime = json::floatOr(p_settings, "m_animationTime", m_animationTime);
    m_skipButton = viewPart<Button>(object(), p_settings, "m_skipButton", m_skipButton);
}

void LondonToEgyptTransition::open() {
    m_countDown = true;
    m_animationTimer = 0.0f;
    if (m_skipButton) m_skipListener = m_skipButton->addClickListener([this] { skip(); });
    else Log::warning("The cut-scene has no skip button");
}

void LondonToEgyptTransition::frameUpdate() {
    if (!m_countDown) return;
    m_animationTimer += static_cast<float>(engine().clock().deltaTime());
    if (m_animationTimer >= m_animationTime) {
        // Stops the count, so later frames return at the top.
        m_countDown = false;
        m_finished = true;
    }
}

void LondonToEgyptTransition::skip() {
    // Unhooked first, so the button cannot trigger a second skip.
    if (m_skipButton) m_skipButton->removeClickListener(m_skipListener);
    m_countDown = false;
    m_finished = true;
}

void LondonToEgyptTransition::OnCutSceneStart() {
    playMenuSound(engine(), "horse-start");
    // The delayed sound needs only the engine, so the callback captures that instead of the view.
    Engine* l_engine = &engine();
    engine().tweens().delayedCall(HORSE_DELAY, [l_engine] { playMenuSound(*l_engine, "horse"); }, true, &object());
}

void LondonToEgyptTransition::OnCutSceneFadingOut() { playMenuSound(engine(), "horse-end"); }

bool LondonToEgyptTransition::receiveMessage(const std::string& p_name) {
    if (p_name == "OnCutSceneStart") OnCutSceneStart();
    else if (p_name == "OnCutSceneFadingOut") OnCutSceneFadingOut();
    else return false;
    return true;
}

} // namespace cv

/*
 * Plays the end screen as one timed sequence. open hides the end picture and the prompt, then
 * fades a white overlay in, swaps the picture behind it and fades it out. The exit button gets its
 * listener only when the sequence completes, and a click then runs the actions added through
 * addExitAction.
 */
#include "app/EndGameView.h"

#include "app/IntroView.h"
#include "app/ViewParts.h"
#include "core/CanvasGroup.h"
#include "core/CanvasTweens.h"
#include "core/Engine.h"

namespace cv {

void EndGameView::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_whiteOverlay = viewPart<CanvasGroup>(object(), p_settings, "m_whiteOverlay", m_whiteOverlay);
    m_endScreen = viewObject(object(), p_settings, "m_endScreen", m_endScreen);
    m_exitButton = viewPart<Button>(object(), p_settings, "m_exitButton", m_exitButton);
    m_continuePrompt = viewObject(object(), p_settings, "m_continuePrompt", m_continuePrompt);
}

void EndGameView::open() {
    playMenuSound(engine(), "ending-laugh");
    if (m_endScreen) m_endScreen->setActive(false);
    if (m_continuePrompt) m_continuePrompt->setActive(false);
    TweenHandle l_sequence = engine().tweens().sequence(&object());
    // With an overlay the sequence lasts 4 + 3 + 3 + 1 = 11 seconds; without one, both fades drop
    // out and 5 remain.
    l_sequence.appendInterval(WAIT_BEFORE_FLASH);
    if (m_whiteOverlay) l_sequence.append(tweens::fadeGroup(*m_whiteOverlay, 1.0f, FLASH_FADE));
    else Log::warning("The end screen has no white overlay");
    SceneObject* l_endScreen = m_endScreen;
    // Runs between the two fades, when the overlay is opaque, so the picture does not pop into
    // sight.
    l_sequence.appendCallback([l_endScreen] {
        if (l_endScreen) l_endScreen->setActive(true);
    });
    if (m_whiteOverlay) l_sequence.append(tweens::fadeGroup(*m_whiteOverlay, 0.0f, FLASH_FADE));
    l_sequence.appendInterval(WAIT_AFTER_FLASH);
    l_sequence.onComplete([this] {
        if (m_exitButton) m_exitButton->addClickListener([this] { m_exitAction.invoke(); });
        else Log::warning("The end screen has no exit button");
        if (m_continuePrompt) m_continuePrompt->setActive(true);
    });
}

} // namespace cv

/*
 * Runs a menu panel: configure resolves its parts, open pops it in and ties each button to its
 * action list, and one of two closings ends it. Both closings drop the click listeners first, so a
 * button pressed while the panel is still going away no longer invokes its actions.
 */
#include "app/PauseMenu.h"

#include "core/CanvasGroup.h"
#include "core/RectTransform.h"

namespace cv {

void PauseMenu::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_restartButton = viewPart<Button>(object(), p_settings, "m_restartButton");
    m_quitButton = viewPart<Button>(object(), p_settings, "m_quitButton");
    m_resumeButton = viewPart<Button>(object(), p_settings, "m_resumeButton");
    m_exitButton = viewPart<Button>(object(), p_settings, "m_exitButton");
    m_hintButton = viewPart<Button>(object(), p_settings, "m_hintButton");
    m_background = viewPart<CanvasGroup>(object(), p_settings, "m_background");
    m_content = viewPart<RectTransform>(object(), p_settings, "m_content");
}

void PauseMenu::open() {
    // Looked up here and not in configure; closeImmediate relies on it later to choose between
    // popping out and going at once.
    m_canvas = m_content ? m_content->object().getComponent<CanvasGroup>() : nullptr;
    if (m_canvas && m_background) doPopupInAnimation(*m_content, *m_canvas, *m_background);
    else Log::warning(object().name() + ": no panel and backdrop to pop up");
    m_listeners.add(m_restartButton, [this] { m_restartAction.invoke(); });
    m_listeners.add(m_quitButton, [this] { m_quitAction.invoke(); });
    m_listeners.add(m_resumeButton, [this] { m_resumeAction.invoke(); });
    m_listeners.add(m_exitButton, [this] { m_exitAction.invoke(); });
    m_listeners.add(m_hintButton, [this] { m_hintAction.invoke(); });
}

void PauseMenu::close() {
    m_listeners.removeAll();
    View::close();
}

void PauseMenu::closeImmediate() {
    m_listeners.removeAll();
    // open sets m_canvas only through m_content, so a canvas that is there means m_content can be
    // dereferenced below.
    if (!m_canvas || !m_background) {
        View::closeImmediate();
        return;
    }
    SceneObject* l_object = &object();
    doPopupOutAnimation(*m_content, *m_canvas, *m_background, [l_object] { l_object->destroy(); });
}

} // namespace cv

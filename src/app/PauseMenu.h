#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "app/ViewParts.h"

namespace cv {

class Button;
class CanvasGroup;
class RectTransform;

// The menu over a paused level: resume, a hint, restart, back to the level list or to the main menu.
class PauseMenu final : public View {
public:
    Button* m_restartButton = nullptr;
    Button* m_quitButton = nullptr;
    Button* m_resumeButton = nullptr;
    Button* m_exitButton = nullptr;
    Button* m_hintButton = nullptr;
    CanvasGroup* m_background = nullptr;
    RectTransform* m_content = nullptr;
    CanvasGroup* m_canvas = nullptr;
    ActionList m_restartAction;
    ActionList m_quitAction;
    ActionList m_resumeAction;
    ActionList m_exitAction;
    ActionList m_hintAction;

    // Each field names the path of its object below the menu's root.
    void configure(const nlohmann::json& p_settings) override;

    void open() override;
    // Leaving the level: the overlay covers the menu, so it just goes after the fade time.
    void close() override;
    // Resuming: the menu pops out and goes when it has.
    void closeImmediate() override;

    // Tickets for the remove twins.
    int addRestartAction(ActionList::Action p_restartAction) { return m_restartAction.add(std::move(p_restartAction)); }
    void removeRestartAction(int p_ticket) { m_restartAction.remove(p_ticket); }
    int addQuitAction(ActionList::Action p_quitAction) { return m_quitAction.add(std::move(p_quitAction)); }
    void removeQuitAction(int p_ticket) { m_quitAction.remove(p_ticket); }
    int addResumeAction(ActionList::Action p_resumeAction) { return m_resumeAction.add(std::move(p_resumeAction)); }
    void removeResumeAction(int p_ticket) { m_resumeAction.remove(p_ticket); }
    int addExitAction(ActionList::Action p_exitAction) { return m_exitAction.add(std::move(p_exitAction)); }
    void removeExitAction(int p_ticket) { m_exitAction.remove(p_ticket); }
    int addHintAction(ActionList::Action p_hintAction) { return m_hintAction.add(std::move(p_hintAction)); }
    void removeHintAction(int p_ticket) { m_hintAction.remove(p_ticket); }

private:
    ClickListeners m_listeners;
};

} // namespace cv

#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "core/Button.h"

namespace cv {

class CanvasGroup;

// The last screen: a laugh, a white flash into the end picture, and only then a way out.
class EndGameView final : public View {
public:
    static constexpr float WAIT_BEFORE_FLASH = 4.0f;
    static constexpr float FLASH_FADE = 3.0f;
    static constexpr float WAIT_AFTER_FLASH = 1.0f;

    CanvasGroup* m_whiteOverlay = nullptr;
    SceneObject* m_endScreen = nullptr;
    Button* m_exitButton = nullptr;
    // The line that says how to go on, shown once the way out is open.
    SceneObject* m_continuePrompt = nullptr;
    ActionList m_exitAction;

    // The fields above as paths below the view.
    void configure(const nlohmann::json& p_settings) override;
    void open() override;

    int addExitAction(ActionList::Action p_exitAction) { return m_exitAction.add(std::move(p_exitAction)); }
    void removeExitAction(int p_exitAction) { m_exitAction.remove(p_exitAction); }
};

} // namespace cv

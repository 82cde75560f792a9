#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "app/ViewParts.h"

namespace cv {

class Button;
class CanvasAnimator;
class CanvasGroup;
class RectTransform;

// Opened when the hunter dies, to the sound of a heartbeat: watch a video to live again one turn
// back, or start the level over. The video is offered only if one can be watched when it opens.
class ReviveMenu final : public View {
public:
    static constexpr float HEART_Y_LIVE = -12.0f;
    static constexpr float HEART_Y_DISABLED = 8.0f;

    Button* m_reviveButton = nullptr;
    Button* m_quitButton = nullptr;
    CanvasGroup* m_background = nullptr;
    RectTransform* m_content = nullptr;
    CanvasGroup* m_canvas = nullptr;
    CanvasAnimator* m_heart = nullptr;
    SceneObject* m_continueLabel = nullptr;
    SceneObject* m_noAdsLabel = nullptr;
    ActionList m_reviveAction;
    ActionList m_quitAction;

    // Each field names the path of its object below the menu's root.
    void configure(const nlohmann::json& p_settings) override;

    void open() override;
    void close() override;

    // Tickets for the remove twins.
    int addReviveAction(ActionList::Action p_reviveAction) { return m_reviveAction.add(std::move(p_reviveAction)); }
    void removeReviveAction(int p_ticket) { m_reviveAction.remove(p_ticket); }
    int addQuitAction(ActionList::Action p_quitAction) { return m_quitAction.add(std::move(p_quitAction)); }
    void removeQuitAction(int p_ticket) { m_quitAction.remove(p_ticket); }

    // The undo key on this menu: revive, when the revive button is live.
    void pressRevive();
    bool reviveLive() const { return m_reviveLive; }

private:
    bool canWatchVideo() const;
    void showHeart(const char* p_state, float p_y);

    ClickListeners m_listeners;
    bool m_reviveLive = false;
};

} // namespace cv

#pragma once

#include "app/ActionList.h"
#include "app/View.h"
#include "app/ViewParts.h"
#include "core/Tween.h"
#include "game/GameHost.h"

namespace cv {

class Button;
class CanvasAnimator;
class CanvasGroup;
class Text;
class RectTransform;
class Toggle;

// The display over a running level: the button row, which slides away while the hunter moves, and
// the cross indicator, which the collected cross flies into.
class GameHud final : public View, public IGameHud {
public:
    static constexpr float BUTTON_LAYOUT_SLIDE_TIME = 0.5f;
    static constexpr float CROSS_FLIGHT_TIME = 1.08f;
    // The level's number and name stand over the intro, then fade; the game does not wait for them.
    static constexpr float LEVEL_TITLE_TIME = 2.2f;
    static constexpr float LEVEL_TITLE_FADE = 0.6f;
    static constexpr float LEVEL_COMPLETE_FADE = 0.3f;
    static constexpr float CAPTION_PADDING = 28.0f;

    Button* m_settingsButton = nullptr;
    Button* m_undoButton = nullptr;
    Button* m_achievementsButton = nullptr;
    Button* m_shareButton = nullptr;
    Button* m_trovaneButton = nullptr;
    RectTransform* m_buttonLayout = nullptr;
    RectTransform* m_deadArea = nullptr;
    Toggle* m_cross = nullptr;
    RectTransform* m_gameCross = nullptr;
    CanvasAnimator* m_clickCross = nullptr;
    TweenHandle m_crossTween;
    TweenHandle m_buttonLayoutOpen;
    ActionList m_settingsAction;
    ActionList m_undoAction;
    ActionList m_achievementsAction;
    ActionList m_shareAction;
    CanvasGroup* m_levelTitle = nullptr;
    Text* m_levelNumber = nullptr;
    Text* m_levelName = nullptr;
    CanvasGroup* m_levelComplete = nullptr;
    Text* m_crossResult = nullptr;
    RectTransform* m_signCaption = nullptr;
    Text* m_signText = nullptr;

    // Each field names the path of its object below the HUD's root.
    void configure(const nlohmann::json& p_settings) override;

    void open() override;
    void close() override;

    void openButtonLayout() override;
    void closeButtonLayout() override;
    void animateCrossToHud(Vec2 p_position) override;
    void removeCrossFromContainer() override;
    void showLevelComplete(bool p_crossTaken) override;
    void showSignCaption(const void* p_sign, const std::string& p_text, Vec3 p_world) override;
    void hideSignCaption(const void* p_sign) override;
    // p_number is the level's place in the game counted from 1; 0 for a level played from a file.
    void showLevelTitle(int p_number, const std::string& p_name);

    // Tickets for the remove twins.
    int addSettingsAction(ActionList::Action p_settingsAction) { return m_settingsAction.add(std::move(p_settingsAction)); }
    void removeSettingsAction(int p_ticket) { m_settingsAction.remove(p_ticket); }
    int addUndoAction(ActionList::Action p_undoAction) { return m_undoAction.add(std::move(p_undoAction)); }
    void removeUndoAction(int p_ticket) { m_undoAction.remove(p_ticket); }
    int addAchievementsAction(ActionList::Action p_achievementsAction) {
        return m_achievementsAction.add(std::move(p_achievementsAction));
    }
    void removeAchievementsAction(int p_ticket) { m_achievementsAction.remove(p_ticket); }
    int addShareAction(ActionList::Action p_shareAction) { return m_shareAction.add(std::move(p_shareAction)); }
    void removeShareAction(int p_ticket) { m_shareAction.remove(p_ticket); }

private:
    // Where a world point lies as an anchored position of the flying cross; false off any canvas.
    bool anchoredPositionOf(const RectTransform& p_rect, Vec3 p_world, Vec2& p_anchored) const;

    ClickListeners m_listeners;
    // The slide away, which a slide-in cuts short (a death just after a move reopens the row).
    TweenHandle m_buttonLayoutClose;
    const void* m_captionSign = nullptr;
};

} // namespace cv

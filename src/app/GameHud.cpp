/*
 * Runs the display over a level. configure looks up the parts, open ties the buttons to action
 * lists that others fill, and close unties them. The button row slides by two opposing tweens,
 * each of which stops the other. The flying cross and the sign caption both turn a world point
 * into a canvas place through anchoredPositionOf. An effect whose main part is null returns
 * without doing anything.
 */
#include "app/GameHud.h"

#include "core/Canvas.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/Engine.h"
#include "core/Text.h"
#include "core/CanvasTweens.h"
#include "core/RectTransform.h"
#include "core/Toggle.h"

#include <algorithm>

namespace cv {

namespace {

// The button row's shown place, and where it waits slid away.
constexpr Vec2 BUTTON_LAYOUT_SHOWN{0, 0};
// Differs from the shown place only in y, so the row slides straight up or down.
constexpr Vec2 BUTTON_LAYOUT_HIDDEN{0, 100};
// The flying cross lands on the indicator, which sits at its anchor.
constexpr Vec2 CROSS_LANDING{-1, 0.8f};

// The HUD's lettering is capitals only.
std::string toUpper(std::string p_text) {
    // Only a to z change; digits, spaces and other bytes stay as they are.
    for (char& l_c : p_text)
        if (l_c >= 'a' && l_c <= 'z') l_c = static_cast<char>(l_c - 'a' + 'A');
    return p_text;
}

} // namespace

void GameHud::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_settingsButton = viewPart<Button>(object(), p_settings, "m_settingsButton");
    m_undoButton = viewPart<Button>(object(), p_settings, "m_undoButton");
    m_achievementsButton = viewPart<Button>(object(), p_settings, "m_achievementsButton");
    m_shareButton = viewPart<Button>(object(), p_settings, "m_shareButton");
    m_trovaneButton = viewPart<Button>(object(), p_settings, "m_trovaneButton");
    m_buttonLayout = viewPart<RectTransform>(object(), p_settings, "m_buttonLayout");
    m_deadArea = viewPart<RectTransform>(object(), p_settings, "m_deadArea");
    m_cross = viewPart<Toggle>(object(), p_settings, "m_cross");
    m_gameCross = viewPart<RectTransform>(object(), p_settings, "m_gameCross");
    m_clickCross = viewPart<CanvasAnimator>(object(), p_settings, "m_clickCross");
    m_levelTitle = viewPart<CanvasGroup>(object(), p_settings, "m_levelTitle");
    m_levelNumber = viewPart<Text>(object(), p_settings, "m_levelNumber");
    m_levelName = viewPart<Text>(object(), p_settings, "m_levelName");
    m_levelComplete = viewPart<CanvasGroup>(object(), p_settings, "m_levelComplete");
    m_crossResult = viewPart<Text>(object(), p_settings, "m_crossResult");
    m_signCaption = viewPart<RectTransform>(object(), p_settings, "m_signCaption");
    m_signText = viewPart<Text>(object(), p_settings, "m_signText");
}

void GameHud::open() {
    openButtonLayout();
    if (m_deadArea) m_deadArea->object().setActive(false);
    m_listeners.add(m_settingsButton, [this] { m_settingsAction.invoke(); });
    m_listeners.add(m_undoButton, [this] { m_undoAction.invoke(); });
    m_listeners.add(m_trovaneButton, [this] { openTrovaneGames(); });
    m_listeners.add(m_shareButton, [this] { m_shareAction.invoke(); });
    m_listeners.add(m_achievementsButton, [this] { m_achievementsAction.invoke(); });
}

void GameHud::close() {
    // Pairs with the adds in open; without it, a reopened HUD could answer one click twice.
    m_listeners.removeAll();
    View::close();
}

void GameHud::openButtonLayout() {
    // A row already in place needs no tween, so repeated calls do not restart the slide.
    if (!m_buttonLayout || m_buttonLayout->anchoredPosition == BUTTON_LAYOUT_SHOWN) return;
    // Both slides write the same anchoredPosition, so the old one must stop before the new one
    // starts.
    m_buttonLayoutClose.kill();
    m_buttonLayoutOpen =
        tweens::anchorMove(*m_buttonLayout, BUTTON_LAYOUT_SHOWN, BUTTON_LAYOUT_SLIDE_TIME).setEase(Ease::OutBack);
}

void GameHud::closeButtonLayout() {
    if (!m_buttonLayout) return;
    // Stops a slide-in still under way, which would otherwise pull the row back against this one.
    m_buttonLayoutOpen.kill();
    m_buttonLayoutClose =
        tweens::anchorMove(*m_buttonLayout, BUTTON_LAYOUT_HIDDEN, BUTTON_LAYOUT_SLIDE_TIME).setEase(Ease::InBack);
}

// Finds the nearest canvas above the rect, takes the parent's laid-out area from it and expresses
// the world point relative to the rect's anchors. On false, p_anchored is left untouched, so
// callers keep the old position.
bool GameHud::anchoredPositionOf(const RectTransform& p_rect, Vec3 p_world, Vec2& p_anchored) const {
    SceneObject* l_parent = p_rect.object().parent();
    const Canvas* l_canvas = nullptr;
    for (SceneObject* l_o = l_parent; l_o && !l_canvas; l_o = l_o->parent()) l_canvas = l_o->getComponent<Canvas>();
    if (!l_canvas) return false;
    std::vector<CanvasElement> l_layout = l_canvas->layout();
    auto l_parentElement = std::find_if(l_layout.begin(), l_layout.end(),
                                        [l_parent](const CanvasElement& p_e) { return p_e.object == l_parent; });
    // The parent may be missing from the layout, and without its area the anchors have nothing to
    // refer to.
    if (l_parentElement == l_layout.end()) return false;
    const Rect& l_area = l_parentElement->rect;
    Vec2 l_point = l_canvas->worldToCanvas(p_world);
    // The pivot sits at the anchor point plus the anchored position.
    const RectTransform& l_rt = p_rect;
    // The anchors mark out a box inside the parent: l_lo is its minimum corner, l_span its size.
    // With a parent starting at x 0 and 200 wide, anchors 0 to 1 and pivot 0.5, a point at x 130
    // gives 130 - 0 - 200 * 0.5 = 30.
    Vec2 l_lo{l_area.min.x + l_area.size.x * l_rt.anchorMin.x, l_area.min.y + l_area.size.y * l_rt.anchorMin.y};
    Vec2 l_span{l_area.size.x * (l_rt.anchorMax.x - l_rt.anchorMin.x), l_area.size.y * (l_rt.anchorMax.y - l_rt.anchorMin.y)};
    p_anchored = {l_point.x - l_lo.x - l_span.x * l_rt.pivot.x, l_point.y - l_lo.y - l_span.y * l_rt.pivot.y};
    return true;
}

// Starts the cross at its world position and flies it to the indicator. The indicator switches on
// only at landing, together with the click animation.
void GameHud::animateCrossToHud(Vec2 p_position) {
    if (!m_gameCross) return;
    Vec2 l_start;
    if (anchoredPositionOf(*m_gameCross, {p_position.x, p_position.y, 0}, l_start)) m_gameCross->anchoredPosition = l_start;
    else Log::warning("The HUD is on no canvas; the cross flies from its indicator");
    m_gameCross->object().setActive(true);
    // A flight still running would move the same rect, so it ends before the next begins.
    m_crossTween.kill();
    m_crossTween = tweens::anchorMove(*m_gameCross, CROSS_LANDING, CROSS_FLIGHT_TIME).onComplete([this] {
        m_gameCross->object().setActive(false);
        if (m_clickCross) {
            m_clickCross->object().setActive(true);
            m_clickCross->play("Click");
        }
        if (m_cross) m_cross->setIsOn(true);
    });
}

void GameHud::showLevelTitle(int p_number, const std::string& p_name) {
    if (!m_levelTitle) return;
    // 3 gives "LEVEL 3"; 0 leaves the line empty, so only the name shows.
    if (m_levelNumber) m_levelNumber->text = p_number > 0 ? "LEVEL " + std::to_string(p_number) : std::string();
    if (m_levelName) m_levelName->text = toUpper(p_name);
    m_levelTitle->object().setActive(true);
    m_levelTitle->alpha = 1.0f;
    // The title stands for 2.2 seconds, fades for 0.6 and is switched off after 2.8 in all.
    TweenHandle l_sequence = engine().tweens().sequence(&m_levelTitle->object());
    l_sequence.appendInterval(LEVEL_TITLE_TIME);
    l_sequence.append(tweens::fadeGroup(*m_levelTitle, 0.0f, LEVEL_TITLE_FADE));
    SceneObject* l_title = &m_levelTitle->object();
    l_sequence.onComplete([l_title] { l_title->setActive(false); });
}

void GameHud::showLevelComplete(bool p_crossTaken) {
    if (!m_levelComplete) return;
    // The title may still be standing or fading when a level ends quickly, so it makes way for the
    // result.
    if (m_levelTitle) m_levelTitle->object().setActive(false);
    if (m_crossResult) m_crossResult->text = p_crossTaken ? "CROSS TAKEN" : "CROSS MISSED";
    m_levelComplete->object().setActive(true);
    // Starts from invisible, so that a second showing fades in as well.
    m_levelComplete->alpha = 0.0f;
    tweens::fadeGroup(*m_levelComplete, 1.0f, LEVEL_COMPLETE_FADE);
}

void GameHud::showSignCaption(const void* p_sign, const std::string& p_text, Vec3 p_world) {
    if (!m_signCaption) return;
    // Remembers which sign owns the shared caption, for hideSignCaption to compare.
    m_captionSign = p_sign;
    if (m_signText) {
        m_signText->text = p_text;
        // The plate fits the line: the font's glyphs are 5 of 7 rows wide, with a column between.
        float l_width = static_cast<float>(p_text.size()) * m_signText->size * 6.0f / 7.0f;
        // Seven characters at size 14 come to 7 * 14 * 6 / 7 = 84, and the padding of 28 makes the
        // plate 112 wide.
        m_signCaption->sizeDelta.x = l_width + CAPTION_PADDING;
    }
    Vec2 l_at;
    if (anchoredPositionOf(*m_signCaption, p_world, l_at)) m_signCaption->anchoredPosition = l_at;
    m_signCaption->object().setActive(true);
}

void GameHud::hideSignCaption(const void* p_sign) {
    // Only the sign that showed the caption last may hide it. If sign B shows its text before sign
    // A hides, A's late call is ignored and B's text stays.
    if (!m_signCaption || p_sign != m_captionSign) return;
    m_captionSign = nullptr;
    m_signCaption->object().setActive(false);
}

void GameHud::removeCrossFromContainer() {
    // The flight stops before the parts are reset; a later landing would switch the indicator on
    // again.
    m_crossTween.kill();
    if (m_gameCross) m_gameCross->object().setActive(false);
    if (m_clickCross) m_clickCross->object().setActive(false);
    if (m_cross) m_cross->setIsOn(false);
}

} // namespace cv

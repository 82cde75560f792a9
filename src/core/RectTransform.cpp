/*
 * Turns anchor, pivot and size settings read from JSON into a rectangle worked out from the parent
 * rectangle given to resolve.
 */
#include "core/RectTransform.h"

#include "core/JsonRead.h"

namespace cv {

void RectTransform::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    // Stretch comes first, so keys given beside it still override the values it sets.
    if (json::boolOr(p_settings, "stretch", false)) stretch();
    anchorMin = json::vec2Or(p_settings, "anchorMin", anchorMin);
    anchorMax = json::vec2Or(p_settings, "anchorMax", anchorMax);
    pivot = json::vec2Or(p_settings, "pivot", pivot);
    anchoredPosition = json::vec2Or(p_settings, "anchoredPosition", anchoredPosition);
    sizeDelta = json::vec2Or(p_settings, "sizeDelta", sizeDelta);
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Rect RectTransform::resolve(const Rect& p_parent) const {
    Vec2 l_lo{p_parent.min.x + p_parent.size.x * anchorMin.x, p_parent.min.y + p_parent.size.y * anchorMin.y};
    Vec2 l_hi{p_parent.min.x + p_parent.size.x * anchorMax.x, p_parent.min.y + p_parent.size.y * anchorMax.y};
    Vec2 l_area = l_hi - l_lo;
    Vec2 l_size = l_area + sizeDelta;
    // With parent width 200, x anchors and pivot 0.5, offset 10 and size 50, the pivot lands at
    // 110 and x runs from 85 to 135.
    Vec2 l_pivot{l_lo.x + l_area.x * pivot.x + anchoredPosition.x, l_lo.y + l_area.y * pivot.y + anchoredPosition.y};
    return {{l_pivot.x - l_size.x * pivot.x, l_pivot.y - l_size.y * pivot.y}, l_size};
}

} // namespace cv

#pragma once

#include "core/SceneObject.h"

namespace cv {

// An axis-aligned rectangle in canvas units, y up.
struct Rect {
    Vec2 min;
    Vec2 size;

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(Vec2 p_point) const {
        return p_point.x >= min.x && p_point.y >= min.y && p_point.x <= min.x + size.x && p_point.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

// Places an interface object inside its parent's rectangle: the anchors pick a point (or a
// stretched area) of the parent, the anchored position offsets the pivot from it, and the size
// delta is added to the anchored area.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"; "stretch": true fills the
    // parent (anchors 0..1, no size delta).
    void configure(const nlohmann::json& p_settings) override;
    Rect resolve(const Rect& p_parent) const;
    void stretch();
};

} // namespace cv

#pragma once

#include "core/CanvasGroup.h"
#include "core/RectTransform.h"
#include "core/SceneObject.h"

#include <vector>

namespace cv {

class Button;

// One object of the interface as it stands this moment: where it is (canvas units, y up, scales
// applied) and what its canvas groups add up to.
struct CanvasElement {
    SceneObject* object = nullptr;
    Rect rect;
    GroupState group;
};

// The root of the interface. It covers the screen, scaled by the CanvasScaler on its object, and
// routes the pointer and the keys to its buttons: the pointer presses a button by going down and up
// inside it; arrows move a focus between buttons and the confirm key presses the focused one.
class Canvas final : public Component {
public:
    // The screen is the main camera's pixel size, which the front end keeps at the window's.
    Vec2 screenSize() const;
    float scaleFactor() const;
    Vec2 toCanvas(Vec2 p_screen) const;

    // Every active object below the canvas, parents before children (the drawing order).
    std::vector<CanvasElement> layout() const;
    // The topmost picture that catches a point, as an index into p_layout; -1 when none does.
    static int hitTest(const std::vector<CanvasElement>& p_layout, Vec2 p_point);
    // The button a hit on p_layout[p_index] belongs to (on the object or above it), if it can be used.
    static Button* buttonAt(const std::vector<CanvasElement>& p_layout, int p_index);

    // Where a world point (the main camera's view) lies on the canvas.
    Vec2 worldToCanvas(Vec3 p_world) const;

    Button* focus() const;
    void setFocus(Button* p_button);

    void frameUpdate() override;

private:
    void handlePointer(const std::vector<CanvasElement>& p_layout);
    void handleKeys(const std::vector<CanvasElement>& p_layout);
    static void notifyPointerDown(SceneObject* p_hit);
    static constexpr float FULLY_SHOWN = 0.99f;
    static bool shownInFull(const std::vector<CanvasElement>& p_layout, const Button& p_button);
    static void pressWithKey(Button& p_button);
    // Buttons the keys may reach: focusable, usable, and not covered at their centre.
    std::vector<std::pair<Button*, Rect>> reachable(const std::vector<CanvasElement>& p_layout) const;
    bool alive(Button* p_button) const;

    Button* m_pressTarget = nullptr;
    Button* m_focus = nullptr;
    bool m_pressOnUi = false;
    int m_heldBits = 0;
};

} // namespace cv

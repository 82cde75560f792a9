/*
 * Lays out the interface tree every frame and turns pointer and key state into focus changes and
 * button clicks. frameUpdate() builds one flat list of placed elements in drawing order and hands
 * it to the pointer pass, then to the key pass; hit tests read it backwards, so what is drawn last
 * wins. Both passes also write to the shared input state: overUi for the pointer, and emptied key
 * fields while a button can take the focus. The remembered buttons are raw pointers, looked up in
 * the tree again before they are used.
 */
#include "core/Canvas.h"

#include "core/Button.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/PointerDownHandler.h"
#include "core/InputBits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cv {

namespace {

// Maps a child's local rectangle space to canvas units: scales about pivots, accumulated.
struct Frame {
    Vec2 scale{1, 1};
    Vec2 offset;
    Vec2 apply(Vec2 p_point) const { return {p_point.x * scale.x + offset.x, p_point.y * scale.y + offset.y}; }
};

// Depth first, each object before its children. Rectangles are resolved in unscaled space while
// the frame carries the scales apart, so scaling an object magnifies its children without changing
// their layout. An inactive object, or one about to be destroyed, takes its whole subtree out of
// the list.
void walk(SceneObject& p_object, const Rect& p_local, const Frame& p_frame, GroupState p_group,
          std::vector<CanvasElement>& p_out) {
    for (size_t i = 0; i < p_object.childCount(); ++i) {
        SceneObject& l_child = p_object.child(i);
        if (!l_child.activeSelf() || l_child.destroyScheduled()) continue;
        Rect l_rect = p_local;
        Frame l_frame = p_frame;
        // An object without a RectTransform passes its parent's rectangle and frame on unchanged;
        // its own scale has no effect here.
        if (auto l_rt = l_child.getComponent<RectTransform>()) {
            l_rect = l_rt->resolve(p_local);
            Vec2 l_pivot{l_rect.min.x + l_rect.size.x * l_rt->pivot.x, l_rect.min.y + l_rect.size.y * l_rt->pivot.y};
            Vec3 l_s = l_child.localScale();
            l_frame.scale = {p_frame.scale.x * l_s.x, p_frame.scale.y * l_s.y};
            Vec2 l_at = p_frame.apply(l_pivot);
            // Keeps the pivot where the parent's frame puts it. Under an identity frame, pivot x
            // 100 with scale 2 gives the offset 100 - 200 = -100, so 100 stays at 100 and 110
            // lands on 120.
            l_frame.offset = {l_at.x - l_pivot.x * l_frame.scale.x, l_at.y - l_pivot.y * l_frame.scale.y};
        }
        GroupState l_group = p_group;
        if (auto l_g = l_child.getComponent<CanvasGroup>(); l_g && l_g->enabled()) l_group = l_group.under(*l_g);
        Vec2 l_a = l_frame.apply(l_rect.min), l_b = l_frame.apply(l_rect.max());
        // A negative scale swaps the corners; taking the smaller one and the absolute size keeps
        // the rectangle the right way round.
        Rect l_placed{{std::min(l_a.x, l_b.x), std::min(l_a.y, l_b.y)}, {std::fabs(l_b.x - l_a.x), std::fabs(l_b.y - l_a.y)}};
        p_out.push_back({&l_child, l_placed, l_group});
        walk(l_child, l_rect, l_frame, l_group, p_out);
    }
}

// The direction a newly pressed key asks for; zero when none or several.
Vec2 directionOf(int p_bits) {
    if (p_bits == SwipeDirection::UP) return {0, 1};
    if (p_bits == SwipeDirection::DOWN) return {0, -1};
    if (p_bits == SwipeDirection::LEFT) return {-1, 0};
    if (p_bits == SwipeDirection::RIGHT) return {1, 0};
    return {};
}

} // namespace

Vec2 Canvas::screenSize() const {
    const Camera& l_camera = engine().camera();
    return {static_cast<float>(l_camera.pixelWidth), static_cast<float>(l_camera.pixelHeight)};
}

float Canvas::scaleFactor() const {
    auto l_scaler = object().getComponent<CanvasScaler>();
    float l_factor = l_scaler ? l_scaler->scaleFactor(screenSize()) : 1.0f;
    // Callers divide by this factor, so zero or less is replaced by 1.
    return l_factor > 0.0f ? l_factor : 1.0f;
}

Vec2 Canvas::toCanvas(Vec2 p_screen) const {
    float l_k = scaleFactor();
    // Screen y runs down and canvas y runs up: on a 720 pixel high screen with factor 2, pixel y
    // 120 becomes (720 - 120) / 2 = 300.
    return {p_screen.x / l_k, (screenSize().y - p_screen.y) / l_k};
}

Vec2 Canvas::worldToCanvas(Vec3 p_world) const {
    const Camera& l_camera = engine().camera();
    float l_ppu = l_camera.pixelsPerUnit();
    Vec2 l_screen = screenSize();
    // Built with y running down, as pointer positions are, because toCanvas() turns it over.
    Vec2 l_pixels{l_screen.x * 0.5f + (p_world.x - l_camera.position.x) * l_ppu,
                  l_screen.y * 0.5f - (p_world.y - l_camera.position.y) * l_ppu};
    return toCanvas(l_pixels);
}

std::vector<CanvasElement> Canvas::layout() const {
    std::vector<CanvasElement> l_out;
    float l_k = scaleFactor();
    Vec2 l_screen = screenSize();
    Rect l_root{{0, 0}, {l_screen.x / l_k, l_screen.y / l_k}};
    GroupState l_group;
    if (auto l_g = object().getComponent<CanvasGroup>(); l_g && l_g->enabled()) l_group = l_group.under(*l_g);
    walk(object(), l_root, Frame{}, l_group, l_out);
    return l_out;
}

int Canvas::hitTest(const std::vector<CanvasElement>& p_layout, Vec2 p_point) {
    for (int i = static_cast<int>(p_layout.size()) - 1; i >= 0; --i) {
        const CanvasElement& l_e = p_layout[i];
        if (!l_e.group.blocksInput || !l_e.rect.contains(p_point)) continue;
        auto l_image = l_e.object->getComponent<Image>();
        // An element without an enabled image that is a raycast target lets the point through to
        // what is drawn beneath it.
        if (l_image && l_image->enabled() && l_image->raycastTarget) return i;
    }
    return -1;
}

Button* Canvas::buttonAt(const std::vector<CanvasElement>& p_layout, int p_index) {
    if (p_index < 0) return nullptr;
    const CanvasElement& l_hit = p_layout[p_index];
    for (SceneObject* l_o = l_hit.object; l_o; l_o = l_o->parent()) {
        auto l_button = l_o->getComponent<Button>();
        // A disabled button is passed over and the climb goes on, whereas an enabled one that is
        // not interactable ends the search with null. Parents stand before children in the layout,
        // which is why the search below can run down from p_index.
        if (!l_button || !l_button->enabled()) continue;
        // The button's own element carries the groups that decide whether it is usable.
        for (int i = p_index; i >= 0; --i) {
            if (p_layout[i].object != l_o) continue;
            return l_button->interactable && p_layout[i].group.interactable ? l_button : nullptr;
        }
        // Reached when the button sits on an object the layout does not list, such as the canvas
        // itself.
        return nullptr;
    }
    return nullptr;
}

Button* Canvas::focus() const { return alive(m_focus) ? m_focus : nullptr; }

void Canvas::setFocus(Button* p_button) {
    // The old focus is cleared before the new one is set, so focusing the same button again leaves
    // it marked.
    if (Button* l_old = focus()) l_old->m_focused = false;
    m_focus = p_button;
    if (p_button) p_button->m_focused = true;
}

bool Canvas::alive(Button* p_button) const {
    if (!p_button) return false;
    // The button may have gone with its view; only one still below the canvas is trusted.
    std::vector<Button*> l_buttons;
    object().getComponentsInChildren(l_buttons);
    return std::find(l_buttons.begin(), l_buttons.end(), p_button) != l_buttons.end();
}

void Canvas::frameUpdate() {
    // Taken once for both passes: the keys work with the rectangles and groups as they stood
    // before any click of this frame.
    std::vector<CanvasElement> l_layout = layout();
    handlePointer(l_layout);
    handleKeys(l_layout);
}

void Canvas::handlePointer(const std::vector<CanvasElement>& p_layout) {
    PointerState& l_pointer = engine().input().pointer;
    int l_hit = hitTest(p_layout, toCanvas(l_pointer.position));
    if (l_pointer.downThisFrame) m_pressOnUi = l_hit >= 0;
    // A press that began on the interface stays its own, even when dragged off: it is no swipe.
    // The front end keeps the flag from frame to frame; the canvas is what decides it.
    l_pointer.overUi = l_hit >= 0 || (m_pressOnUi && (l_pointer.held || l_pointer.releasedThisFrame));
    // Cleared only after overUi is worked out, so the frame of the release still belongs to the
    // interface.
    if (!l_pointer.held) m_pressOnUi = false;
    Button* l_under = buttonAt(p_layout, l_hit);
    if (!alive(m_pressTarget)) m_pressTarget = nullptr;
    if (l_pointer.downThisFrame) {
        // Null when the press begins off any usable button; sliding onto one afterwards then
        // neither marks nor clicks it.
        m_pressTarget = l_under;
        if (l_hit >= 0) notifyPointerDown(p_layout[l_hit].object);
    }
    // Dragging off the button takes the pressed mark away and dragging back restores it, since the
    // target is kept until the pointer is let go.
    if (m_pressTarget) m_pressTarget->m_pressed = l_pointer.held && l_under == m_pressTarget;
    if (l_pointer.releasedThisFrame || !l_pointer.held) {
        Button* l_target = m_pressTarget;
        // Forgotten before click() runs, so whatever the click sets off finds no press pending. A
        // hold that ends without a release frame drops the press with no click.
        m_pressTarget = nullptr;
        if (l_target) {
            l_target->m_pressed = false;
            if (l_pointer.releasedThisFrame && l_under == l_target) l_target->click();
        }
    }
}

void Canvas::notifyPointerDown(SceneObject* p_hit) {
    for (SceneObject* l_o = p_hit; l_o; l_o = l_o->parent()) {
        std::vector<PointerDownHandler*> l_handlers;
        for (size_t i = 0; i < l_o->componentCount(); ++i) {
            Component& l_c = l_o->component(i);
            if (auto l_h = dynamic_cast<PointerDownHandler*>(&l_c); l_h && l_c.enabled()) l_handlers.push_back(l_h);
        }
        // The nearest object upward with an enabled handler takes the press, and those above it
        // are not told. The handlers are gathered first, so one that changes the component list
        // does not upset the loop over it.
        if (l_handlers.empty()) continue;
        for (PointerDownHandler* l_h : l_handlers) l_h->onPointerDown();
        return;
    }
}

std::vector<std::pair<Button*, Rect>> Canvas::reachable(const std::vector<CanvasElement>& p_layout) const {
    std::vector<std::pair<Button*, Rect>> l_out;
    for (const CanvasElement& l_e : p_layout) {
        auto l_button = l_e.object->getComponent<Button>();
        if (!l_button || !l_button->keyboardFocus) continue;
        // Uses the pointer's own test at the button's centre, so a panel drawn over it or a group
        // that blocks its input also takes it away from the keys.
        if (buttonAt(p_layout, hitTest(p_layout, l_e.rect.center())) == l_button) l_out.emplace_back(l_button, l_e.rect);
    }
    return l_out;
}

void Canvas::handleKeys(const std::vector<CanvasElement>& p_layout) {
    InputState& l_input = engine().input();
    // Only bits that were not held last frame count: with left held, adding up yields up alone,
    // and a held key moves the focus once. The held bits are stored before the early return, so a
    // key already down when a menu appears is not new to it.
    int l_newBits = l_input.heldDirectionBits & ~m_heldBits;
    m_heldBits = l_input.heldDirectionBits;
    auto l_reachable = reachable(p_layout);
    if (l_reachable.empty()) {
        if (focus()) setFocus(nullptr);
        return;
    }
    // While a menu can take the focus, the keys are its own and do not reach the level below.
    bool l_confirm = l_input.tapPressed;
    l_input.heldDirectionBits = 0;
    l_input.pressedDirectionBit = 0;
    l_input.tapPressed = false;

    // A menu has its focus from the moment it is there, and again when a panel over it closes.
    auto l_focused = std::find_if(l_reachable.begin(), l_reachable.end(),
                                  [this](const auto& p_entry) { return p_entry.first == focus(); });
    if (l_focused == l_reachable.end()) {
        l_focused = std::find_if(l_reachable.begin(), l_reachable.end(),
                                 [](const auto& p_entry) { return p_entry.first->firstFocus; });
        // With no button marked firstFocus, the first in drawing order gets it.
        if (l_focused == l_reachable.end()) l_focused = l_reachable.begin();
        setFocus(l_focused->first);
    }
    const Rect* l_focusRect = &l_focused->second;

    Vec2 l_direction = directionOf(l_newBits);
    if (!l_direction.isZero()) {
        // The nearest button on that side, favouring those straight ahead.
        Button* l_best = nullptr;
        float l_bestScore = std::numeric_limits<float>::max();
        Vec2 l_from = l_focusRect->center();
        for (const auto& [l_button, l_rect] : l_reachable) {
            Vec2 l_d = l_rect.center() - l_from;
            float l_ahead = l_d.x * l_direction.x + l_d.y * l_direction.y;
            // Buttons behind, or less than about half a unit ahead, are no candidates.
            if (l_button == focus() || l_ahead <= 0.5f) continue;
            float l_aside = std::fabs(l_d.x * l_direction.y - l_d.y * l_direction.x);
            // Sideways distance counts double. Pressing right, a button 100 ahead scores 100,
            // while one 60 ahead and 30 aside scores 60 + 60 = 120, so the straight one wins
            // although it is farther.
            float l_score = l_ahead + 2.0f * l_aside;
            if (l_score < l_bestScore) {
                l_bestScore = l_score;
                l_best = l_button;
            }
        }
        if (l_best) setFocus(l_best);
    } else if (l_confirm && shownInFull(p_layout, *focus())) {
        pressWithKey(*focus());
    }
}

bool Canvas::shownInFull(const std::vector<CanvasElement>& p_layout, const Button& p_button) {
    // A menu still popping in ignores the confirm key: a throw hammered at a death must not restart.
    for (const CanvasElement& l_e : p_layout)
        if (l_e.object == &p_button.object()) return l_e.group.alpha >= FULLY_SHOWN;
    return false;
}

// Only handlers on the button's own object are called; unlike notifyPointerDown(), this does not
// climb to the parents.
void Canvas::pressWithKey(Button& p_button) {
    // As a finger would: what reacts to a press (a switch, a click sound) does, then the click.
    SceneObject& l_object = p_button.object();
    std::vector<PointerDownHandler*> l_handlers;
    for (size_t i = 0; i < l_object.componentCount(); ++i) {
        Component& l_c = l_object.component(i);
        if (auto l_h = dynamic_cast<PointerDownHandler*>(&l_c); l_h && l_c.enabled()) l_handlers.push_back(l_h);
    }
    for (PointerDownHandler* l_h : l_handlers) l_h->onPointerDown();
    p_button.click();
}

} // namespace cv

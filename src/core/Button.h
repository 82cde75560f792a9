#pragma once

#include "core/SceneObject.h"

#include <functional>
#include <utility>
#include <vector>

namespace cv {

// A clickable rectangle: the canvas presses it when the pointer goes down and comes up inside it,
// or when it has the keyboard focus and the confirm key goes down. Its picture is the Image of the
// same object, tinted by the button's state.
class Button final : public Component {
public:
    using ListenerId = int;

    bool interactable = true;
    // Arrows and the D-pad may move the focus onto it. Buttons over a running level leave this off,
    // since those keys steer the hunter there.
    bool keyboardFocus = true;
    // The button a menu's focus starts on; without one it starts on the menu's first button.
    bool firstFocus = false;
    Color normalColor = Color::white();
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    // The focus is drawn as a frame round the button, so its picture keeps its own colours.
    Color focusedColor = Color::white();
    // Solid and dull: a button that cannot be used must not look like a faded one that can.
    Color disabledColor{0.42f, 0.4f, 0.44f, 1.0f};

    // "interactable", "keyboardFocus", "firstFocus", "normalColor", "pressedColor", "focusedColor",
    // "disabledColor".
    void configure(const nlohmann::json& p_settings) override;

    ListenerId addClickListener(std::function<void()> p_listener);
    void removeClickListener(ListenerId p_id);
    void removeAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }
    // Runs every listener in the order they were added; listeners may add or remove others.
    void click();

    // Set by the canvas each frame.
    bool pressed() const { return m_pressed; }
    bool focused() const { return m_focused; }
    // The tint for the canvas's view of whether the button can be used.
    Color tint(bool p_interactable) const;

private:
    friend class Canvas;
    std::vector<std::pair<ListenerId, std::function<void()>>> m_listeners;
    ListenerId m_nextId = 1;
    bool m_pressed = false;
    bool m_focused = false;
};

} // namespace cv

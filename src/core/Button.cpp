/*
 * Loads a button's settings, runs its click listeners and picks its tint from the pressed and
 * focus flags the canvas sets.
 */
#include "core/Button.h"

#include "core/JsonRead.h"

#include <algorithm>

namespace cv {

void Button::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    // Each field's current value is passed as its own fallback, so the header's defaults serve for
    // absent keys.
    interactable = json::boolOr(p_settings, "interactable", interactable);
    keyboardFocus = json::boolOr(p_settings, "keyboardFocus", keyboardFocus);
    firstFocus = json::boolOr(p_settings, "firstFocus", firstFocus);
    normalColor = json::colorOr(p_settings, "normalColor", normalColor);
    pressedColor = json::colorOr(p_settings, "pressedColor", pressedColor);
    focusedColor = json::colorOr(p_settings, "focusedColor", focusedColor);
    disabledColor = json::colorOr(p_settings, "disabledColor", disabledColor);
}

Button::ListenerId Button::addClickListener(std::function<void()> p_listener) {
    m_listeners.emplace_back(m_nextId, std::move(p_listener));
    // Ids count up from 1 and are not reused after a removal, so a stale id matches nothing.
    return m_nextId++;
}

void Button::removeClickListener(ListenerId p_id) {
    std::erase_if(m_listeners, [p_id](const auto& p_entry) { return p_entry.first == p_id; });
}

void Button::click() {
    // A listener may close the view and so remove the others; they still see this click.
    auto l_listeners = m_listeners;
    // A listener added during this loop first runs on the next click.
    for (auto& [l_id, l_listener] : l_listeners)
        if (l_listener) l_listener();
}

Color Button::tint(bool p_interactable) const {
    // Disabled outranks pressed, and pressed outranks focused.
    if (!p_interactable) return disabledColor;
    if (m_pressed) return pressedColor;
    if (m_focused) return focusedColor;
    return normalColor;
}

} // namespace cv

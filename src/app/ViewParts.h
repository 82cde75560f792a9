#pragma once

#include "core/Button.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace cv {

// The component of type T on the object below p_from that the setting p_key names ("." for p_from
// itself); p_fallback when the setting is absent; null, with a warning, when the template names
// something that is not there.
template <typename T>
T* viewPart(SceneObject& p_from, const nlohmann::json& p_settings, const char* p_key, T* p_fallback = nullptr) {
    std::string l_path = json::stringOr(p_settings, p_key, "");
    if (l_path.empty()) return p_fallback;
    SceneObject* l_object = l_path == "." ? &p_from : p_from.find(l_path);
    T* l_component = l_object ? l_object->getComponent<T>() : nullptr;
    if (!l_component) Log::warning(cv::format("{0}: no {1} at {2}", p_from.name(), p_key, l_path));
    return l_component;
}

inline SceneObject* viewObject(SceneObject& p_from, const nlohmann::json& p_settings, const char* p_key,
                               SceneObject* p_fallback = nullptr) {
    std::string l_path = json::stringOr(p_settings, p_key, "");
    if (l_path.empty()) return p_fallback;
    SceneObject* l_object = p_from.find(l_path);
    if (!l_object) Log::warning(cv::format("{0}: no {1} at {2}", p_from.name(), p_key, l_path));
    return l_object;
}

// The click listeners a view puts on its buttons while it is open, so they can all be taken off.
class ClickListeners {
public:
    // A missing button (the template lacks it) is skipped.
    void add(Button* p_button, std::function<void()> p_listener) {
        if (p_button) m_added.emplace_back(p_button, p_button->addClickListener(std::move(p_listener)));
    }
    void removeAll() {
        for (auto& [l_button, l_id] : m_added) l_button->removeClickListener(l_id);
        m_added.clear();
    }

private:
    std::vector<std::pair<Button*, Button::ListenerId>> m_added;
};

} // namespace cv

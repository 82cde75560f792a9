/*
 * Turns a path in a view's settings into a pointer to an object or component below that view. An
 * absent or empty path quietly gives the caller's fallback, while a path that leads nowhere is
 * logged and gives null, so callers must check the result.
 */
#pragma once

#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SceneObject.h"

#include <string>

// Reading the links between objects of a view template: a setting names a path below the view.
namespace cv::menus {

inline SceneObject* objectAt(SceneObject& p_from, const nlohmann::json& p_settings, const char* p_key,
                             SceneObject* p_fallback) {
    std::string l_path = json::stringOr(p_settings, p_key, "");
    if (l_path.empty()) return p_fallback;
    SceneObject* l_object = p_from.find(l_path);
    if (!l_object) Log::warning(cv::format("{0}: no object {1} for {2}", p_from.name(), l_path, p_key));
    return l_object;
}

// A missing object and an object without a T end alike, in one warning and null, so a wrong path
// does not hide behind the fallback.
template <typename T>
T* componentAt(SceneObject& p_from, const nlohmann::json& p_settings, const char* p_key, T* p_fallback) {
    std::string l_path = json::stringOr(p_settings, p_key, "");
    if (l_path.empty()) return p_fallback;
    SceneObject* l_object = p_from.find(l_path);
    T* l_component = l_object ? l_object->getComponent<T>() : nullptr;
    if (!l_component) Log::warning(cv::format("{0}: no {1} at {2}", p_from.name(), p_key, l_path));
    return l_component;
}

} // namespace cv::menus

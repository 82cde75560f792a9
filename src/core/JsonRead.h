/*
 * Looks up one key per call and checks the value's type before converting it, so that content
 * errors do not throw. The scalar readers replace the value as a whole; the vector and colour
 * readers go through numberAt and fall back for each component on its own. find() on something
 * other than an object yields end(), so that case takes the fallback too.
 */
#pragma once

#include "core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Tolerant readers for content files: a missing or mistyped value gives the fallback.
namespace cv::json {

inline std::string stringOr(const nlohmann::json& p_j, const char* p_key, const std::string& p_fallback) {
    auto l_it = p_j.find(p_key);
    return l_it != p_j.end() && l_it->is_string() ? l_it->get<std::string>() : p_fallback;
}

inline int intOr(const nlohmann::json& p_j, const char* p_key, int p_fallback) {
    auto l_it = p_j.find(p_key);
    // Accepts fractions as well and cuts them off: 2.7 becomes 2.
    return l_it != p_j.end() && l_it->is_number() ? l_it->get<int>() : p_fallback;
}

inline float floatOr(const nlohmann::json& p_j, const char* p_key, float p_fallback) {
    auto l_it = p_j.find(p_key);
    return l_it != p_j.end() && l_it->is_number() ? l_it->get<float>() : p_fallback;
}

inline bool boolOr(const nlohmann::json& p_j, const char* p_key, bool p_fallback) {
    auto l_it = p_j.find(p_key);
    // Only true and false count; 0 and 1 are numbers and give the fallback.
    return l_it != p_j.end() && l_it->is_boolean() ? l_it->get<bool>() : p_fallback;
}

inline float numberAt(const nlohmann::json& p_array, size_t p_index, float p_fallback) {
    // The size is checked first, as indexing a const array past its end is undefined.
    return p_array.size() > p_index && p_array[p_index].is_number() ? p_array[p_index].get<float>() : p_fallback;
}

inline Vec2 vec2Or(const nlohmann::json& p_j, const char* p_key, Vec2 p_fallback) {
    auto l_it = p_j.find(p_key);
    if (l_it == p_j.end() || !l_it->is_array()) return p_fallback;
    return {numberAt(*l_it, 0, p_fallback.x), numberAt(*l_it, 1, p_fallback.y)};
}

inline Vec3 vec3Or(const nlohmann::json& p_j, const char* p_key, Vec3 p_fallback) {
    auto l_it = p_j.find(p_key);
    if (l_it == p_j.end() || !l_it->is_array()) return p_fallback;
    return {numberAt(*l_it, 0, p_fallback.x), numberAt(*l_it, 1, p_fallback.y), numberAt(*l_it, 2, p_fallback.z)};
}

inline Color colorOr(const nlohmann::json& p_j, const char* p_key, Color p_fallback) {
    auto l_it = p_j.find(p_key);
    if (l_it == p_j.end() || !l_it->is_array()) return p_fallback;
    // With a white fallback, [0.2, 0.5] gives (0.2, 0.5, 1, 1); elements past the fourth are
    // ignored.
    return {numberAt(*l_it, 0, p_fallback.r), numberAt(*l_it, 1, p_fallback.g), numberAt(*l_it, 2, p_fallback.b),
            numberAt(*l_it, 3, p_fallback.a)};
}

inline std::vector<std::string> stringsOr(const nlohmann::json& p_j, const char* p_key) {
    std::vector<std::string> l_out;
    auto l_it = p_j.find(p_key);
    if (l_it == p_j.end() || !l_it->is_array()) return l_out;
    // Entries that are not strings are dropped, so later ones move up: ["a", 3, "b"] gives two
    // strings, with "b" at index 1.
    for (const auto& l_v : *l_it)
        if (l_v.is_string()) l_out.push_back(l_v.get<std::string>());
    return l_out;
}

} // namespace cv::json

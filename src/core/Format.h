#pragma once

#include "core/Math.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace cv {

// Text form of values as the log lines and animation names use them.
std::string toText(int p_value);
std::string toText(float p_value);
std::string toText(bool p_value);
std::string toText(Vec2 p_value);
inline std::string toText(const std::string& p_value) { return p_value; }
inline std::string toText(const char* p_value) { return p_value; }
inline std::string toText(std::string_view p_value) { return std::string(p_value); }

// Replaces "{0}", "{1}", ... in p_pattern by the given texts; unknown placeholders stay.
std::string formatText(std::string_view p_pattern, std::initializer_list<std::string> p_args);

template <typename... Args>
std::string format(std::string_view p_pattern, const Args&... p_args) {
    return formatText(p_pattern, {toText(p_args)...});
}

} // namespace cv

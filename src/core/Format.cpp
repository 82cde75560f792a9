/*
 * Turns values into text and puts them into numbered placeholders. The format() template converts
 * each argument with a toText overload and passes the results to formatText, which walks the
 * pattern once.
 */
#include "core/Format.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace cv {

std::string toText(int p_value) { return std::to_string(p_value); }

std::string toText(float p_value) {
    // Whole numbers print without exponent or decimals: 250000000 stays so, where "%g" would give
    // "2.5e+08". The bound keeps the cast within long long.
    if (std::isfinite(p_value) && p_value == std::trunc(p_value) && std::fabs(p_value) < 1e9f) {
        return std::to_string(static_cast<long long>(p_value));
    }
    char l_buffer[32];
    std::snprintf(l_buffer, sizeof l_buffer, "%g", static_cast<double>(p_value));
    return l_buffer;
}

std::string toText(bool p_value) { return p_value ? "True" : "False"; }

std::string toText(Vec2 p_value) { return "(" + toText(p_value.x) + ", " + toText(p_value.y) + ")"; }

std::string formatText(std::string_view p_pattern, std::initializer_list<std::string> p_args) {
    std::vector<const std::string*> l_args;
    for (const auto& l_arg : p_args) l_args.push_back(&l_arg);
    std::string l_out;
    l_out.reserve(p_pattern.size() + 16);
    for (size_t i = 0; i < p_pattern.size(); ++i) {
        if (p_pattern[i] == '{') {
            size_t l_close = p_pattern.find('}', i);
            if (l_close != std::string_view::npos && l_close > i + 1) {
                std::string_view l_digits = p_pattern.substr(i + 1, l_close - i - 1);
                bool l_allDigits = l_digits.find_first_not_of("0123456789") == std::string_view::npos;
                // At most three digits, so stoul cannot overflow.
                if (l_allDigits && l_digits.size() < 4) {
                    size_t l_index = std::stoul(std::string(l_digits));
                    if (l_index < l_args.size()) {
                        l_out += *l_args[l_index];
                        // Jumps past the placeholder. The inserted text is not scanned again, so a
                        // "{1}" inside an argument stays as it is.
                        i = l_close;
                        continue;
                    }
                }
            }
        }
        l_out += p_pattern[i];
    }
    return l_out;
}

} // namespace cv

/*
 * Keeps typed values in one map and turns them into JSON text and back. Reads are strict about
 * kind: a getter answers its default rather than convert. Loading sorts each JSON member into int,
 * float or text, and falls back to the member's JSON text when none fits, so that a strange entry
 * is not lost. Nothing here touches storage; that is left to the flush of a derived class.
 */
#include "core/StoredSettings.h"

#include "core/Format.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace cv {

namespace {

// The wording matches what the getters pass as the wanted kind, since both end up in the same
// warning.
const char* kindOf(const std::variant<int, float, std::string>& p_value) {
    if (std::holds_alternative<int>(p_value)) return "an integer";
    if (std::holds_alternative<float>(p_value)) return "a decimal number";
    return "a text";
}

// A member as the value it reads as, or nullopt for one that does not fit an int, a float or a text.
std::optional<std::variant<int, float, std::string>> scalarOf(const nlohmann::json& p_value) {
    if (p_value.is_string()) return p_value.get<std::string>();
    // Unsigned goes first because the library's is_number_integer is true for unsigned numbers
    // too, and one above the int64 range would be misread there. 2147483648 is one too many for an
    // int and gives nullopt.
    if (p_value.is_number_unsigned()) {
        auto l_value = p_value.get<std::uint64_t>();
        if (l_value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(l_value);
        return std::nullopt;
    }
    if (p_value.is_number_integer()) {
        auto l_value = p_value.get<std::int64_t>();
        if (l_value >= std::numeric_limits<int>::min() && l_value <= std::numeric_limits<int>::max())
            return static_cast<int>(l_value);
        return std::nullopt;
    }
    if (p_value.is_number_float()) {
        double l_value = p_value.get<double>();
        // A double outside float's range must not be cast, as the result would be undefined; 1e39
        // is refused here.
        if (std::isfinite(l_value) && std::fabs(l_value) <= std::numeric_limits<float>::max())
            return static_cast<float>(l_value);
    }
    return std::nullopt;
}

} // namespace

bool StoredSettings::hasKey(const std::string& p_key) const { return m_values.count(p_key) != 0; }

bool StoredSettings::hasString(const std::string& p_key) const {
    auto l_it = m_values.find(p_key);
    return l_it != m_values.end() && std::holds_alternative<std::string>(l_it->second);
}

// Shared by the three getters. A missing key is normal and silent, while a wrong kind warns:
// getFloat on a stored int 3 answers the default, not 3.0.
template <typename T>
static T typedOr(const std::map<std::string, std::variant<int, float, std::string>>& p_values, const std::string& p_key,
                 T p_default, const char* p_wanted) {
    auto l_it = p_values.find(p_key);
    if (l_it == p_values.end()) return p_default;
    if (auto l_value = std::get_if<T>(&l_it->second)) return *l_value;
    Log::warning(format("Stored setting \"{0}\" is {1}, not {2}; the default is used", p_key, kindOf(l_it->second),
                        p_wanted));
    return p_default;
}

int StoredSettings::getInt(const std::string& p_key, int p_default) const {
    return typedOr<int>(m_values, p_key, p_default, "an integer");
}

float StoredSettings::getFloat(const std::string& p_key, float p_default) const {
    return typedOr<float>(m_values, p_key, p_default, "a decimal number");
}

std::string StoredSettings::getString(const std::string& p_key, const std::string& p_default) const {
    return typedOr<std::string>(m_values, p_key, p_default, "a text");
}

// The setters replace whatever was under the key, even a value of another kind.
void StoredSettings::setInt(const std::string& p_key, int p_value) { m_values[p_key] = p_value; }
void StoredSettings::setFloat(const std::string& p_key, float p_value) { m_values[p_key] = p_value; }
void StoredSettings::setString(const std::string& p_key, const std::string& p_value) { m_values[p_key] = p_value; }
void StoredSettings::deleteKey(const std::string& p_key) { m_values.erase(p_key); }

std::string StoredSettings::moveAside(const std::string& p_key, const std::string& p_base) {
    std::string l_target = p_base;
    // With "save" and "save.2" taken, the target is "save.3". When p_key equals p_base, its own
    // value occupies the name, so it moves to a numbered one.
    for (int l_n = 2; hasKey(l_target); ++l_n) l_target = p_base + "." + std::to_string(l_n);
    auto l_it = m_values.find(p_key);
    // With nothing to move, the free key is still answered but not created.
    if (l_it == m_values.end()) return l_target;
    m_values[l_target] = std::move(l_it->second);
    m_values.erase(p_key);
    return l_target;
}

std::string StoredSettings::toJson() const {
    nlohmann::json l_json = nlohmann::json::object();
    for (const auto& l_entry : m_values) {
        const std::string& l_key = l_entry.first;
        // Writing each value in its own type keeps its kind: a float 2 is dumped as 2.0 and reads
        // back as a float.
        std::visit([&](const auto& l_v) { l_json[l_key] = l_v; }, l_entry.second);
    }
    // Replace, not throw: a text with a broken UTF-8 byte must still be written back.
    return l_json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool StoredSettings::readJson(const std::string& p_text) {
    auto l_json = nlohmann::json::parse(p_text, nullptr, false);
    if (l_json.is_discarded() || !l_json.is_object()) return false;
    // Cleared only once the text has proved to be an object, so a false return leaves the earlier
    // values in place.
    m_values.clear();
    for (const auto& l_item : l_json.items()) {
        if (auto l_value = scalarOf(l_item.value())) {
            m_values[l_item.key()] = std::move(*l_value);
            continue;
        }
        // A list [1, 2] is kept as the text "[1,2]" and is written back as a JSON string from then
        // on. Only the log line is cut to 60 characters, not the stored value.
        std::string l_text = l_item.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        Log::warning(format("Stored setting \"{0}\" holds {1}, which is no integer, number or text in range; it is "
                            "kept as its text",
                            l_item.key(), l_text.size() > 60 ? l_text.substr(0, 60) + "..." : l_text));
        m_values[l_item.key()] = std::move(l_text);
    }
    return true;
}

} // namespace cv

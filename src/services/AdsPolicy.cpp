/*
 * Reads the remote ad configuration from XML into an AdsPolicy. The <config> elements that fit the
 * platform are walked in document order. Mode, display, delay and enabled go straight into the
 * policy, so a later element overrides an earlier one, while start and frequency entries are
 * gathered in two tables shared by the matching configs. After a complete walk, the entry for the
 * current launch is picked from each table. A malformed number or a repeated session ends the
 * walk; an out-of-range number is skipped.
 */
#include "services/AdsPolicy.h"

#include "core/Format.h"
#include "core/Log.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace cv {

namespace {

// Launch number → value; the entry with the greatest launch not above the current one applies.
using SessionTable = std::map<int, int>;

// The result is a view into p_text and lives no longer than that text.
std::string_view trimmed(std::string_view p_text) {
    const char* l_space = " \t\r\n";
    size_t l_first = p_text.find_first_not_of(l_space);
    if (l_first == std::string_view::npos) return {};
    return p_text.substr(l_first, p_text.find_last_not_of(l_space) - l_first + 1);
}

// from_chars takes no leading '+', which hand-written files may well have.
std::string_view withoutPlus(std::string_view p_text) {
    // A digit must follow the plus: stripping it from "+-5" would let that text pass as -5.
    if (p_text.size() > 1 && p_text[0] == '+' && p_text[1] >= '0' && p_text[1] <= '9') p_text.remove_prefix(1);
    return p_text;
}

std::optional<int> parseWhole(std::string_view p_text) {
    std::string_view l_text = withoutPlus(trimmed(p_text));
    int l_value = 0;
    auto [l_end, l_error] = std::from_chars(l_text.data(), l_text.data() + l_text.size(), l_value);
    // The number must fill the whole text: " 12 " gives 12, but "12px" and "1.5" stop early and
    // are refused. A value too large for int sets l_error.
    if (l_text.empty() || l_error != std::errc() || l_end != l_text.data() + l_text.size()) return std::nullopt;
    return l_value;
}

std::optional<float> parseDecimal(std::string_view p_text) {
    std::string_view l_text = withoutPlus(trimmed(p_text));
    // strtof, not from_chars: the browser build's library has no float from_chars.
    if (l_text.empty()) return std::nullopt;
    // strtof needs a terminated string, and a view may end in the middle of a longer text.
    const std::string l_copy(l_text);
    char* l_end = nullptr;
    // strtof does not clear errno on success, so an ERANGE left by an earlier call would refuse a
    // good number.
    errno = 0;
    const float l_value = std::strtof(l_copy.c_str(), &l_end);
    if (errno == ERANGE || l_end != l_copy.c_str() + l_copy.size()) return std::nullopt;
    // A delay of "nan" or "inf" would hold the interstitial forever.
    if (!std::isfinite(l_value)) return std::nullopt;
    return l_value;
}

// Both ends count as inside. NaN is outside, since it fails the comparisons.
bool inRange(float p_value, float p_low, float p_high) { return p_value >= p_low && p_value <= p_high; }

void warnRefused(const std::string& p_what, const std::string& p_value, const std::string& p_range) {
    Log::warning(format("Ads configuration: {0} {1} is out of the range {2}; it is ignored.", p_what, p_value, p_range));
}

void warnStopped(const std::string& p_reason) {
    Log::warning(format("Ads configuration: {0}; the rest of the file is ignored.", p_reason));
}

// Adds one <start> or <frequency> entry. False (logged) on a bad number or a repeated launch.
bool addSessionEntry(pugi::xml_node p_element, SessionTable& p_table) {
    std::string l_name = p_element.name();
    std::optional<int> l_value = parseWhole(p_element.text().get());
    if (!l_value) {
        warnStopped(format("<{0}> holds \"{1}\", not a whole number", l_name, p_element.text().get()));
        return false;
    }
    // An entry without a session attribute belongs to session 0, the first launch, and so holds
    // until an entry for a later session takes over.
    int l_session = 0;
    if (pugi::xml_attribute l_attribute = p_element.attribute("session")) {
        std::optional<int> l_parsed = parseWhole(l_attribute.value());
        if (!l_parsed) {
            warnStopped(format("<{0}> has session \"{1}\", not a whole number", l_name, l_attribute.value()));
            return false;
        }
        l_session = *l_parsed;
    }
    const bool l_start = l_name == "start";
    const int l_low = l_start ? 0 : -1;
    const int l_high = l_start ? AdsPolicy::MAX_START_THRESHOLD : AdsPolicy::MAX_FREQUENCY;
    if (*l_value < l_low || *l_value > l_high) {
        warnRefused(format("<{0}>", l_name), std::to_string(*l_value), format("{0} to {1}", l_low, l_high));
        // True keeps the walk going. The refused value never enters the table, so a later entry
        // for the same session is still accepted.
        return true;
    }
    // emplace keeps the first entry and reports the clash. As matching configs share the table,
    // the repeat may come from another <config>.
    if (!p_table.emplace(l_session, *l_value).second) {
        warnStopped(format("<{0}> repeats session {1}", l_name, l_session));
        return false;
    }
    return true;
}

bool applyConfig(pugi::xml_node p_config, AdsPolicy& p_policy, SessionTable& p_start, SessionTable& p_frequency) {
    for (pugi::xml_node l_element : p_config.children()) {
        if (l_element.type() != pugi::node_element) continue;
        std::string_view l_name = l_element.name();
        std::string_view l_text = trimmed(l_element.text().get());
        if (l_name == "mode") {
            // Text other than "time", even none, selects GameBased.
            p_policy.mode = l_text == "time" ? AdsMode::TimeBased : AdsMode::GameBased;
        } else if (l_name == "display") {
            // Set before the delay is read, so a malformed delay ends the walk with the new
            // display mode already in place.
            p_policy.displayMode = l_text == "onRestart" ? AdsDisplayMode::OnRestart : AdsDisplayMode::OnEndScreen;
            if (pugi::xml_attribute l_delay = l_element.attribute("delay")) {
                std::optional<float> l_seconds = parseDecimal(l_delay.value());
                if (!l_seconds) {
                    warnStopped(format("<display> has delay \"{0}\", not a number", l_delay.value()));
                    return false;
                }
                if (inRange(*l_seconds, 0.0f, AdsPolicy::MAX_DELAY_SECONDS))
                    p_policy.delayBeforeDisplayingAd = *l_seconds;
                else
                    warnRefused("<display> delay", l_delay.value(),
                                format("0 to {0} seconds", static_cast<int>(AdsPolicy::MAX_DELAY_SECONDS)));
            }
        } else if (l_name == "enabled") {
            // An exact match: "True" or "1" switches the ads off.
            p_policy.isEnabled = l_text == "true";
        } else if (l_name == "start") {
            if (!addSessionEntry(l_element, p_start)) return false;
        } else if (l_name == "frequency") {
            if (!addSessionEntry(l_element, p_frequency)) return false;
        }
        // "useAppleAds" and anything unknown: nothing to do on this platform.
    }
    return true;
}

// With entries 0: 2, 5: 4 and 10: 1, session 7 finds 10 as the first launch above it, steps back
// to 5 and takes 4. When the table is empty or starts after the current session, p_value stays as
// it was.
void pickForSession(const SessionTable& p_table, int p_currentSession, int& p_value) {
    auto l_after = p_table.upper_bound(p_currentSession);
    if (l_after != p_table.begin()) p_value = std::prev(l_after)->second;
}

} // namespace

bool isSane(const AdsPolicy& p_policy) {
    return inRange(p_policy.delayBeforeDisplayingAd, 0.0f, AdsPolicy::MAX_DELAY_SECONDS) &&
           p_policy.frequency >= -1 && p_policy.frequency <= AdsPolicy::MAX_FREQUENCY &&
           p_policy.startThreshold >= 0 && p_policy.startThreshold <= AdsPolicy::MAX_START_THRESHOLD;
}

bool applyAdsConfig(const std::string& p_xml, const std::string& p_platformFilter, int p_currentSession,
                    AdsPolicy& p_policy) {
    pugi::xml_document l_document;
    // Default parsing: no entities beyond the predefined ones are expanded and nothing is loaded.
    pugi::xml_parse_result l_result = l_document.load_buffer(p_xml.data(), p_xml.size());
    if (!l_result) {
        Log::warning(format("Ads configuration is not readable XML ({0} at offset {1}); the ad policy keeps its values.",
                            l_result.description(), static_cast<int>(l_result.offset)));
        return false;
    }
    // The search covers the whole tree, so <ads> need not be the root; the first match is used.
    pugi::xml_node l_ads = l_document.find_node([](pugi::xml_node p_node) {
        return p_node.type() == pugi::node_element && std::string_view(p_node.name()) == "ads";
    });
    if (!l_ads) {
        Log::warning("Ads configuration has no <ads> element; the ad policy keeps its values.");
        return false;
    }
    SessionTable l_start;
    SessionTable l_frequency;
    for (pugi::xml_node l_config : l_ads.children("config")) {
        pugi::xml_attribute l_platform = l_config.attribute("platform");
        // A <config> without a platform attribute applies to every platform.
        if (l_platform && p_platformFilter != l_platform.value()) continue;
        if (!applyConfig(l_config, p_policy, l_start, l_frequency)) return false;
    }
    pickForSession(l_frequency, p_currentSession, p_policy.frequency);
    pickForSession(l_start, p_currentSession, p_policy.startThreshold);
    return true;
}

} // namespace cv

/*
 * Keeps the player's progress as a JSON text in the settings store. PlayerData converts the record
 * to and from text, and PlayerDataStore decides when it is read, replaced or written. load() comes
 * first: it restores the stored record or starts a new one, then fits it to the number of levels.
 * The store's setters change the record in memory and save it at once.
 */
#include "progress/PlayerData.h"

#include "core/Format.h"
#include "core/Log.h"
#include "core/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace cv {

using nlohmann::json;

namespace {

const char* jsonBool(bool p_value) { return p_value ? "true" : "false"; }

// An absent key leaves p_field silently as it was, and a wrong type does so with a warning, so the
// caller's default survives both.
void readBool(const json& p_obj, const char* p_key, bool& p_field) {
    auto l_it = p_obj.find(p_key);
    if (l_it == p_obj.end()) return;
    if (l_it->is_boolean()) {
        p_field = l_it->get<bool>();
        return;
    }
    Log::warning(format("Progress record: \"{0}\" is not a boolean; {1} is used", p_key, jsonBool(p_field)));
}

void readInt(const json& p_obj, const char* p_key, int& p_field) {
    auto l_it = p_obj.find(p_key);
    if (l_it == p_obj.end()) return;
    if (l_it->is_number_integer()) {
        // Unsigned values are compared as unsigned, because the largest 64-bit one would read as
        // -1 when signed and pass. 3000000000 is above INT_MAX (2147483647), so it is refused and
        // the field keeps its default.
        bool l_fits = l_it->is_number_unsigned() ? l_it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                                 : l_it->get<std::int64_t>() >= INT_MIN && l_it->get<std::int64_t>() <= INT_MAX;
        if (l_fits) {
            p_field = static_cast<int>(l_it->get<std::int64_t>());
            return;
        }
    }
    Log::warning(format("Progress record: \"{0}\" is not a 32-bit integer; {1} is used", p_key, p_field));
}

} // namespace

PlayerData PlayerData::firstRun(int p_levelCount) {
    PlayerData l_data;
    // A negative count gives an empty list instead of wrapping to a huge size.
    l_data.levelData.resize(static_cast<std::size_t>(std::max(p_levelCount, 0)));
    if (!l_data.levelData.empty()) l_data.levelData[0].unlocked = true;
    return l_data;
}

std::string PlayerData::toJson() const {
    std::string l_out = "{\"playMusic\":";
    l_out += jsonBool(playMusic);
    l_out += ",\"playSound\":";
    l_out += jsonBool(playSound);
    // These keys must match the ones fromJson() reads; a counter added on one side only is lost on
    // reload.
    const std::pair<const char*, int> l_counters[] = {
        {"currentLevel", currentLevel},         {"zombieKillCount", zombieKillCount},
        {"vampireKillCount", vampireKillCount}, {"mummyKillCount", mummyKillCount},
        {"headWalkStepCount", headWalkStepCount}, {"undoCount", undoCount},
        {"reviveCount", reviveCount}};
    for (const auto& [l_key, l_value] : l_counters) l_out += format(",\"{0}\":{1}", l_key, l_value);
    l_out += ",\"levelData\":[";
    for (std::size_t i = 0; i < levelData.size(); ++i) {
        if (i > 0) l_out += ',';
        l_out += "{\"crossCollected\":";
        l_out += jsonBool(levelData[i].crossCollected);
        l_out += ",\"unlocked\":";
        l_out += jsonBool(levelData[i].unlocked);
        l_out += '}';
    }
    l_out += ']';
    // Written only when there are some, and through the JSON library because the ids are free text
    // that may need escaping.
    if (!achievements.empty()) l_out += ",\"achievements\":" + json(achievements).dump();
    l_out += '}';
    return l_out;
}

std::optional<PlayerData> PlayerData::fromJson(const std::string& p_text) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    json l_root = json::parse(p_text, nullptr, false);
    if (l_root.is_discarded() || !l_root.is_object()) return std::nullopt;
    // The level list is the one required part. Without it the record counts as unreadable, while
    // any other missing field falls back to its default.
    auto l_levels = l_root.find("levelData");
    if (l_levels == l_root.end() || !l_levels->is_array()) return std::nullopt;

    PlayerData l_data;
    readBool(l_root, "playMusic", l_data.playMusic);
    readBool(l_root, "playSound", l_data.playSound);
    readInt(l_root, "currentLevel", l_data.currentLevel);
    readInt(l_root, "zombieKillCount", l_data.zombieKillCount);
    readInt(l_root, "vampireKillCount", l_data.vampireKillCount);
    readInt(l_root, "mummyKillCount", l_data.mummyKillCount);
    readInt(l_root, "headWalkStepCount", l_data.headWalkStepCount);
    readInt(l_root, "undoCount", l_data.undoCount);
    readInt(l_root, "reviveCount", l_data.reviveCount);
    // Each entry adds exactly one level, even a malformed one, since the position in the list is
    // the level's number. If entry 1 is not an object, entry 2 still lands at index 2.
    for (const json& l_entry : *l_levels) {
        PlayerLevelData l_level;
        if (l_entry.is_object()) {
            readBool(l_entry, "crossCollected", l_level.crossCollected);
            readBool(l_entry, "unlocked", l_level.unlocked);
        } else {
            Log::warning("Progress record: a level entry is not an object; it reads as locked");
        }
        l_data.levelData.push_back(l_level);
    }
    // No key means no achievements, which is how toJson() writes an empty list.
    if (auto l_earned = l_root.find("achievements"); l_earned != l_root.end()) {
        if (!l_earned->is_array()) Log::warning("Progress record: \"achievements\" is not a list; none is read");
        else
            for (const json& l_id : *l_earned)
                if (l_id.is_string()) l_data.achievements.push_back(l_id.get<std::string>());
                else Log::warning("Progress record: an achievement is not a text; it is skipped");
    }
    return l_data;
}

// Changes only the record in memory; it reaches the settings with the next
// PlayerDataStore::save().
void PlayerData::setCurrentCross(bool p_collected) {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelData.size())) {
        Log::warning(format("No progress entry for level {0}; the cross is not recorded", currentLevel));
        return;
    }
    levelData[static_cast<std::size_t>(currentLevel)].crossCollected = p_collected;
}

void PlayerDataStore::load(int p_levelCount) {
    p_levelCount = std::max(p_levelCount, 0);
    std::optional<PlayerData> l_stored;
    if (m_settings.hasKey(PLAYER_DATA)) {
        // A key that holds something other than a string leaves l_stored empty, and so counts as
        // unreadable.
        if (m_settings.hasString(PLAYER_DATA)) l_stored = PlayerData::fromJson(m_settings.getString(PLAYER_DATA));
        // An empty list is only what a first run writes for an empty catalogue.
        if (l_stored && l_stored->levelData.empty() && p_levelCount > 0) l_stored.reset();
        // Must come before the save() below, which writes a new record under the same key.
        if (!l_stored) keepAside();
    }

    if (l_stored) {
        m_playerData = std::move(*l_stored);
        // A record from before levels were added: the new ones start locked.
        if (m_playerData.levelData.size() < static_cast<std::size_t>(p_levelCount))
            m_playerData.levelData.resize(static_cast<std::size_t>(p_levelCount));
        // The first level is open whatever the record says, so there is always one to play.
        if (!m_playerData.levelData.empty()) m_playerData.levelData[0].unlocked = true;
    } else {
        m_playerData = PlayerData::firstRun(p_levelCount);
        save();
    }

    // The order matters for an empty catalogue: a count of 0 first gives -1, which the next line
    // raises to 0. With 40 levels, a stored 57 becomes 39.
    if (m_playerData.currentLevel >= p_levelCount) m_playerData.currentLevel = p_levelCount - 1;
    if (m_playerData.currentLevel < 0) m_playerData.currentLevel = 0;
}

void PlayerDataStore::keepAside() {
    // moveAside() returns the key the old record went to, and both messages name it so that the
    // player can find it.
    std::string l_key = m_settings.moveAside(PLAYER_DATA, PLAYER_DATA_UNREADABLE);
    Log::warning(format("Progress record cannot be read; it is kept under {0} and a new one is started", l_key));
    m_settings.addNotice(format("Your saved progress could not be read. It is kept in {0} under \"{1}\"; a new "
                                "game starts.", m_settings.location(), l_key));
}

void PlayerDataStore::save() {
    // The whole record is rewritten each time, then flushed.
    m_settings.setString(PLAYER_DATA, m_playerData.toJson());
    m_settings.flush();
}

bool PlayerDataStore::setCurrentLevel(int p_level) {
    // A level out of range or still locked is refused with false, and nothing is changed or saved.
    if (p_level < 0 || p_level >= static_cast<int>(m_playerData.levelData.size())) return false;
    if (!m_playerData.levelData[static_cast<std::size_t>(p_level)].unlocked) return false;
    m_playerData.currentLevel = p_level;
    save();
    return true;
}

void PlayerDataStore::setPlayMusic(bool p_isOn) {
    m_playerData.playMusic = p_isOn;
    save();
}

void PlayerDataStore::setPlaySound(bool p_isOn) {
    m_playerData.playSound = p_isOn;
    save();
}

} // namespace cv

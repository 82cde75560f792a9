/*
 * Turns a JSON sound table into entries and named clips. loadSoundTable() goes through the
 * resource cache and parses with parseSoundTable(), which sends each listed sound to parseEntry()
 * and then looks up five music and ambience clips. Faults found on the way become warnings and
 * gaps, so one bad entry does not cost the rest of the table.
 */
#include "audio/SoundTable.h"

#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace cv {

namespace {

// Accepts the type by name or by number, and takes a missing one as Sound. An empty result means a
// type was given but not recognized, "music" in lower case for example, and the caller then drops
// the entry. Comparing JSON values of different kinds yields false, so both forms can be tried in
// turn.
std::optional<AudioType> typeOf(const nlohmann::json& p_entry) {
    auto l_it = p_entry.find("type");
    if (l_it == p_entry.end()) return AudioType::Sound;
    if (*l_it == "Sound" || *l_it == 0) return AudioType::Sound;
    if (*l_it == "Music" || *l_it == 1) return AudioType::Music;
    return std::nullopt;
}

std::optional<Audio> parseEntry(const nlohmann::json& p_entry, size_t p_index, const std::string& p_path) {
    if (!p_entry.is_object()) {
        Log::warning(format("Sound table {0}: entry {1} is not an object; skipped", p_path, static_cast<int>(p_index)));
        return std::nullopt;
    }
    Audio l_audio;
    // The key is read before the other fields so that later warnings can name the entry by it;
    // until then its position is all there is to go by.
    l_audio.key = json::stringOr(p_entry, "key", "");
    if (l_audio.key.empty()) {
        Log::warning(format("Sound table {0}: entry {1} has no key; skipped", p_path, static_cast<int>(p_index)));
        return std::nullopt;
    }
    std::optional<AudioType> l_type = typeOf(p_entry);
    if (!l_type) {
        Log::warning(format("Sound table {0}: {1} has an unknown type; skipped", p_path, l_audio.key));
        return std::nullopt;
    }
    l_audio.type = *l_type;
    l_audio.loop = json::boolOr(p_entry, "loop", false);
    l_audio.clip = json::stringOr(p_entry, "clip", "");
    l_audio.randomClips = json::stringsOr(p_entry, "randomClips");
    l_audio.volume = json::floatOr(p_entry, "volume", 1.0f);
    // Either kind of clip is enough. With neither, the entry would have nothing to play, so it is
    // left out.
    if (l_audio.clip.empty() && l_audio.randomClips.empty()) {
        Log::warning(format("Sound table {0}: {1} has no clip; skipped", p_path, l_audio.key));
        return std::nullopt;
    }
    return l_audio;
}

std::string namedClip(const nlohmann::json& p_table, const char* p_section, const char* p_name,
                      const std::string& p_path) {
    std::string l_clip;
    // A missing section, one that is not an object and a missing name all end in the same warning
    // and an empty string.
    if (auto l_it = p_table.find(p_section); l_it != p_table.end() && l_it->is_object())
        l_clip = json::stringOr(*l_it, p_name, "");
    if (l_clip.empty()) Log::warning(format("Sound table {0} names no {1} clip \"{2}\"", p_path, p_section, p_name));
    return l_clip;
}

} // namespace

SoundTable parseSoundTable(const nlohmann::json* p_json, const std::string& p_resourcePath) {
    SoundTable l_table;
    if (!p_json || !p_json->is_object()) {
        Log::warning(format("Sound table {0} is missing or unreadable; no sounds will play", p_resourcePath));
        return l_table;
    }
    if (auto l_sounds = p_json->find("sounds"); l_sounds != p_json->end() && l_sounds->is_array()) {
        // Counts by index so that a warning can give the entry's position in the list, starting
        // from 0. Skipped entries still count.
        for (size_t i = 0; i < l_sounds->size(); ++i)
            if (auto l_audio = parseEntry((*l_sounds)[i], i, p_resourcePath)) l_table.sounds.push_back(std::move(*l_audio));
    } else {
        // Parsing goes on from here, so a table without sounds can still supply music and
        // ambience.
        Log::warning(format("Sound table {0} has no list of sounds", p_resourcePath));
    }
    l_table.gameplayMusic = namedClip(*p_json, "music", "gameplay", p_resourcePath);
    l_table.egyptMusic = namedClip(*p_json, "music", "egypt", p_resourcePath);
    l_table.menuMusic = namedClip(*p_json, "music", "menu", p_resourcePath);
    l_table.titleAmbience = namedClip(*p_json, "ambience", "title", p_resourcePath);
    l_table.heartbeatAmbience = namedClip(*p_json, "ambience", "heartbeat", p_resourcePath);
    return l_table;
}

std::shared_ptr<const SoundTable> loadSoundTable(Resources& p_resources, const std::string& p_resourcePath) {
    return p_resources.cached<SoundTable>(p_resourcePath, [&](const nlohmann::json* p_json) {
        // Even null JSON yields a table here, an empty one, and AudioManager::loadTable() relies
        // on getting one to copy from.
        return std::make_shared<const SoundTable>(parseSoundTable(p_json, p_resourcePath));
    });
}

} // namespace cv

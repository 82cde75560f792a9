#pragma once

#include "audio/Audio.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace cv {

class Resources;

// The sound entries with the music and ambience clips, as content/audio/sounds.json holds them.
struct SoundTable {
    std::vector<Audio> sounds;
    std::string gameplayMusic;
    std::string egyptMusic;
    std::string menuMusic;
    std::string titleAmbience;
    std::string heartbeatAmbience;
};

inline constexpr const char* DEFAULT_SOUND_TABLE = "audio/sounds.json";

// Tolerant: a missing or unreadable table is empty, a bad entry is left out; both are logged.
SoundTable parseSoundTable(const nlohmann::json* p_json, const std::string& p_resourcePath);
// Parsed once per path.
std::shared_ptr<const SoundTable> loadSoundTable(Resources& p_resources,
                                                 const std::string& p_resourcePath = DEFAULT_SOUND_TABLE);

} // namespace cv

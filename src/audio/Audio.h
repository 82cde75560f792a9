#pragma once

#include <string>
#include <vector>

namespace cv {

enum class AudioType { Sound = 0, Music = 1 };

// One entry of the sound table.
struct Audio {
    std::string key;
    AudioType type = AudioType::Sound;
    // Music entries only: whether the music source loops.
    bool loop = false;
    std::string clip;
    // When not empty, each play picks one of these and clip is not used.
    std::vector<std::string> randomClips;
    // 0 to 10.
    float volume = 1.0f;
};

} // namespace cv

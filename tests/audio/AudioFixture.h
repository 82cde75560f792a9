/*
 * Builds a sound table on disk and gives each test a fresh engine with an audio manager that plays
 * into a recording output. The content folder is shared by the tests in one process, while engine,
 * manager and output are made anew per test. A test advances time with runSeconds and then
 * inspects the recorded sources.
 */
#pragma once

#include "audio/AudioManager.h"
#include "audio/RecordingAudioOutput.h"
#include "core/Engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cv {

// A content folder with a small sound table, written once per test run.
inline const std::filesystem::path& audioContentDir() {
    static const std::filesystem::path s_dir = [] {
        // The process id keeps test processes running at the same time in separate folders;
        // remove_all clears leftovers from an earlier process that had the same id.
        auto l_dir = std::filesystem::temp_directory_path() / ("cryptvigil-audio-" + std::to_string(::getpid()));
        std::filesystem::remove_all(l_dir);
        std::filesystem::create_directories(l_dir / "audio");
        // The temporary stream closes at the end of this statement, so the table is fully written
        // before the path is returned.
        std::ofstream(l_dir / "audio" / "sounds.json") << R"({
          "sounds": [
            { "key": "Hunter/Step", "type": "Sound", "clip": "sfx/step.wav", "volume": 1.0 },
            { "key": "Door/Open", "type": "Sound", "loop": false, "clip": "sfx/door_open.wav", "volume": 2.0 },
            { "key": "Bat/Death", "type": "Sound", "clip": "sfx/unused.wav",
              "randomClips": ["sfx/bat_1.wav", "sfx/bat_2.wav"], "volume": 0.5 },
            { "key": "Jingle", "type": "Music", "loop": false, "clip": "music/jingle.ogg", "volume": 0.7 },
            { "key": "Hunter/Step", "clip": "sfx/second_step.wav" }
          ],
          "music": { "gameplay": "music/gameplay.ogg", "egypt": "music/egypt.ogg", "menu": "music/menu.ogg" },
          "ambience": { "title": "ambience/title.ogg", "heartbeat": "ambience/heartbeat.ogg" }
        })";
        return l_dir;
    }();
    return s_dir;
}

// Replaces the whole file, and the change stays for later tests in the same process. The parent
// folder must already exist.
inline void writeContent(const std::string& p_relative, const std::string& p_text) {
    std::ofstream(audioContentDir() / p_relative) << p_text;
}

// A manager on the recording output, configured from the table above.
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        manager = &engine.createRoot("persistent").addComponent<AudioManager>();
        manager->loadTable(engine.resources());
        manager->setOutput(output);
    }

    // Display frames of a quarter second, a step that adds up exactly.
    void runSeconds(double p_seconds) {
        // Rounds up to whole frames: 0.6 runs three frames, 0.75 seconds in all, and zero runs
        // none.
        for (double l_t = 0.0; l_t < p_seconds; l_t += 0.25) engine.frame(0.25);
    }

    RecordingAudioSource& music() { return output.source(AudioSourceRole::Music); }
    RecordingAudioSource& title() { return output.source(AudioSourceRole::TitleAmbience); }
    RecordingAudioSource& heartbeat() { return output.source(AudioSourceRole::HeartbeatAmbience); }

    // Declared before the engine: the output outlives the manager.
    RecordingAudioOutput output;
    Engine engine{audioContentDir()};
    AudioManager* manager = nullptr;
};

} // namespace cv

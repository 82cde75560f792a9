/*
 * Prepares the content a lab level needs and turns a picture of letters into a loaded level. The
 * constructor registers the animations, entity templates, spark effect and sound. startLab then
 * builds the level text, loads it, lets it settle and looks up the monster. labText lets the
 * puzzle fixture translate the picture first and then overwrites single cells of the resulting
 * JSON.
 */
#pragma once

// The puzzle fixture with the monster of the lab, water and the shock's sound on top: 'M' stands
// facing right, 'm' facing left, '~' is water, 'u' quicksand.

#include "puzzle/PuzzleFixture.h"

#include "audio/AudioManager.h"
#include "audio/RecordingAudioOutput.h"
#include "entities/Frankenstein.h"

namespace cv::test {

class LabTest : public PuzzleTest {
protected:
    LabTest() {
        content.animations("Frank", {"idle", "walk", "shock-prep", "charge", "shock", "transition-idle", "death"});
        content.animations("Spark", {"idle"});
        content.entity("entity", "FrankensteinMC",
                       R"({"type": "Frankenstein", "m_reverseFlip": true, "m_electricEffect": "Prefabs/effects/FrankElectricMC", "m_audioSource": "frank/shock"},
                          {"type": "FlashWhiteEffect", "m_renderer": "sprite"})",
                       "Frank");
        content.entity("tile", "WaterMC", R"({"type": "Water"})");
        content.animations("Sand", {"idle"});
        content.entity("entity", "QuicksandMC", R"({"type": "Quicksand"})", "Sand");
        content.write("templates/effects/FrankElectricMC.json", R"({"children": [)" + PuzzleContent::sprite("Spark") + "]}");
        // The key has to stay the same as m_audioSource in the FrankensteinMC template above.
        content.write("audio/sounds.json",
                      R"({"sounds": [{"key": "frank/shock", "type": "Sound", "clip": "sfx/frank_shock.wav", "volume": 0.5}]})");
    }

    // Each ASSERT leaves this function at once, so monster is set only after both loading and
    // settling have succeeded.
    void startLab(const std::vector<std::string>& p_rows) {
        height = static_cast<int>(p_rows.size());
        std::string l_error;
        ASSERT_TRUE(sim.load(labText(p_rows), "lab", &l_error)) << l_error;
        ASSERT_TRUE(sim.runUntilSettled());
        monster = find<Frankenstein>();
        ASSERT_NE(monster, nullptr);
    }

    RecordingAudioSource& shockSource() { return sim.audioOutput().source(AudioSourceRole::MonsterLoop); }
    AudioManager& audio() { return *AudioManager::Instance(sim.engine()); }

    Frankenstein* monster = nullptr;

private:
    // The puzzle picture, with the lab's own letters written into the file afterwards.
    static std::string labText(const std::vector<std::string>& p_rows) {
        nlohmann::json l_file = nlohmann::json::parse(levelText(p_rows));
        const int l_width = p_rows.empty() ? 0 : static_cast<int>(p_rows[0].size());
        // Splits a layer's text at its commas and keeps empty cells, so that positions still match
        // the grid: "a,,b" gives three entries. No comma follows the last cell, so find returns
        // npos, substr takes the rest and the loop ends.
        auto l_cells = [&](const char* p_layer) {
            std::vector<std::string> l_out;
            std::string l_joined = l_file["layers"][p_layer];
            for (size_t l_start = 0;;) {
                size_t l_comma = l_joined.find(',', l_start);
                l_out.push_back(l_joined.substr(l_start, l_comma - l_start));
                if (l_comma == std::string::npos) break;
                l_start = l_comma + 1;
            }
            return l_out;
        };
        std::vector<std::string> l_tiles = l_cells("tile");
        std::vector<std::string> l_things = l_cells("entity");
        for (size_t r = 0; r < p_rows.size(); ++r)
            for (size_t c = 0; c < p_rows[r].size(); ++c) {
                // Cells run row by row: with a width of 4, row 1 and column 2 make cell 6. Every
                // row must be as long as the first, which sets the width.
                size_t l_index = r * static_cast<size_t>(l_width) + c;
                switch (p_rows[r][c]) {
                case 'M': l_things[l_index] = "FrankensteinMC"; break;
                case 'm': l_things[l_index] = "FrankensteinMC%"; break;
                // Water is registered as a tile and the other lab letters as entities, so each
                // goes into its own layer.
                case '~': l_tiles[l_index] = "WaterMC"; break;
                case 'u': l_things[l_index] = "QuicksandMC"; break;
                default: break;
                }
            }
        auto l_join = [](const std::vector<std::string>& p_cells) {
            std::string l_joined;
            for (size_t i = 0; i < p_cells.size(); ++i) l_joined += (i ? "," : "") + p_cells[i];
            return l_joined;
        };
        l_file["layers"]["tile"] = l_join(l_tiles);
        l_file["layers"]["entity"] = l_join(l_things);
        return l_file.dump();
    }
};

} // namespace cv::test

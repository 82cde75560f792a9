/*
 * Turns rows of letters into a level with chasers, brides and ledges and runs it in the simulator.
 * The constructor writes the animations and templates, which have to exist before a level names
 * their tiles. start() then builds the level text, loads it and waits until everything has
 * settled, so a test begins from rest.
 */
#pragma once

// The puzzle fixture's levels and content, plus the vampire lord, his brides and a ledge.

#include "puzzle/PuzzleFixture.h"

#include "entities/Chaser.h"
#include "entities/VampireBride.h"

namespace cv::test {

// Letters on top of the puzzle legend: (file layer, tile id).
inline const std::map<char, std::pair<size_t, std::string>>& chaserLegend() {
    // The number is an index into Level::LAYER_NAMES. A lower-case x starts the chaser looking
    // left, a capital one looking right.
    static const std::map<char, std::pair<size_t, std::string>> LEGEND = {
        {'X', {2, "ChaserMC"}}, {'x', {2, "ChaserMC%"}},         {'B', {2, "VampireBrideMC"}},
        {'b', {2, "VampireBrideMC%"}}, {'L', {1, "LedgeMC"}},
    };
    return LEGEND;
}

// levelText with the letters above painted in as well.
inline std::string chaserLevelText(const std::vector<std::string>& p_rows, const std::vector<std::string>& p_under = {},
                                   const std::string& p_extra = "") {
    nlohmann::json l_file = nlohmann::json::parse(levelText(p_rows, p_under, p_extra));
    // A cell's index is row * width + column, with the width taken from the first row: at width 7,
    // column 5 of row 1 is cell 12. Rows in p_under may be shorter or empty, since only the
    // letters present are visited.
    const size_t l_width = p_rows.empty() ? 0 : p_rows[0].size();
    auto l_paint = [&](const std::vector<std::string>& p_picture) {
        for (size_t r = 0; r < p_picture.size(); ++r)
            for (size_t c = 0; c < p_picture[r].size(); ++c) {
                auto l_it = chaserLegend().find(p_picture[r][c]);
                // Other letters belong to the puzzle legend and were placed by levelText.
                if (l_it == chaserLegend().end()) continue;
                nlohmann::json& l_layer = l_file["layers"][std::string(Level::LAYER_NAMES[l_it->second.first])];
                // A layer is one comma-separated string, so it is split, one cell is replaced, and
                // it is joined again for each letter.
                std::vector<std::string> l_cells;
                std::stringstream l_in(l_layer.get<std::string>());
                for (std::string l_cell; std::getline(l_in, l_cell, ',');) l_cells.push_back(l_cell);
                l_cells[r * l_width + c] = l_it->second.second;
                std::string l_joined;
                for (size_t i = 0; i < l_cells.size(); ++i) l_joined += (i ? "," : "") + l_cells[i];
                l_layer = l_joined;
            }
    };
    // p_rows comes last and wins where both pictures name the same cell of the same layer.
    l_paint(p_under);
    l_paint(p_rows);
    return l_file.dump();
}

class ChaserTest : public PuzzleTest {
protected:
    ChaserTest() {
        content.animations("Chaser", {"idle"});
        content.animations("Bride", {"idle2", "death"});
        content.animations("ChaserDeath", {"idle"});
        content.entity("entity", "ChaserMC",
                       R"({"type": "Chaser", "m_deathEffectTemplate": "Prefabs/effects/ChaserDeathMC"})", "Chaser");
        // The value of m_flashWhiteEffect matches the name of the child that carries the
        // FlashWhiteEffect, so the two have to be renamed together.
        content.write("templates/entity/VampireBrideMC.json",
                      R"({"components": [{"type": "VampireBride", "m_flashWhiteEffect": "sprite"}], "children": [
                          {"name": "sprite", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"},
                           {"type": "SpriteAnimation", "assets": ["Animations/Bride"]}, {"type": "FlashWhiteEffect"}]}]})");
        content.entity("tile", "LedgeMC", R"({"type": "Ledge"})");
        content.write("templates/effects/ChaserDeathMC.json",
                      R"({"name": "ChaserDeathMC", "children": [)" + PuzzleContent::sprite("ChaserDeath") + "]}");
    }

    void start(const std::vector<std::string>& p_rows, const std::vector<std::string>& p_under = {},
               const std::string& p_extra = "") {
        // A test may call start() again with a level of another size, so the height is set anew
        // each time.
        height = static_cast<int>(p_rows.size());
        std::string l_error;
        ASSERT_TRUE(sim.load(chaserLevelText(p_rows, p_under, p_extra), "chasers", &l_error)) << l_error;
        ASSERT_TRUE(sim.runUntilSettled());
    }
};

} // namespace cv::test

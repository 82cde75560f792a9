#pragma once

// Puzzle pictures where 'g' stands for a guillotine, over the puzzle templates plus one for it.

#include "puzzle/PuzzleFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/Guillotine.h"

namespace cv::test {

// A puzzle picture's level file with every 'g' made a guillotine in the entity layer.
inline std::string guillotineLevel(std::vector<std::string> p_rows) {
    std::vector<size_t> l_cells;
    for (size_t r = 0; r < p_rows.size(); ++r)
        for (size_t c = 0; c < p_rows[r].size(); ++c)
            if (p_rows[r][c] == 'g') {
                l_cells.push_back(r * p_rows[r].size() + c);
                p_rows[r][c] = '.';
            }
    nlohmann::json l_file = nlohmann::json::parse(levelText(p_rows));
    std::string& l_layer = l_file["layers"]["entity"].get_ref<std::string&>();
    std::vector<std::string> l_ids;
    for (size_t l_from = 0;;) {
        size_t l_comma = l_layer.find(',', l_from);
        l_ids.push_back(l_layer.substr(l_from, l_comma - l_from));
        if (l_comma == std::string::npos) break;
        l_from = l_comma + 1;
    }
    for (size_t l_cell : l_cells) l_ids[l_cell] = "GuillotineMC";
    l_layer.clear();
    for (size_t i = 0; i < l_ids.size(); ++i) l_layer += (i ? "," : "") + l_ids[i];
    return l_file.dump();
}

class GuillotineTest : public PuzzleTest {
protected:
    GuillotineTest() {
        content.animations("Guillotine", {"idle"}, 4);
        content.entity("entity", "GuillotineMC",
                       R"({"type": "Guillotine", "m_blade": "blade", "m_middle": "middle", "m_bottom": "bottom"})",
                       "Guillotine",
                       R"(, {"name": "middle", "position": [0, -0.5, 0], "components": [{"type": "SpriteRenderer", "sprite": "test/tile", "drawMode": "tiled"}]})"
                       R"(, {"name": "bottom", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]})"
                       R"(, {"name": "blade", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]})");
    }

    // Like start(), with every 'g' of the picture made a guillotine.
    void startWithGuillotines(const std::vector<std::string>& p_rows) {
        height = static_cast<int>(p_rows.size());
        std::string l_error;
        ASSERT_TRUE(sim.load(guillotineLevel(p_rows), "guillotine", &l_error)) << l_error;
        ASSERT_TRUE(sim.runUntilSettled());
    }

    Guillotine& guillotine() { return *find<Guillotine>(); }
    // The row (from the top) of the blade's cell.
    int bladeRow() { return height - static_cast<int>(guillotine().m_bladePosition.y); }
};

} // namespace cv::test

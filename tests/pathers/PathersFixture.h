/*
 * Turns rows of letters into a level the simulation can load, and adds this suite's monsters to
 * it. The constructor writes animations, entities and a template into the content, which begin()
 * needs when it loads. begin() hides the suite's letters from levelText(), then writes their
 * entity ids into the comma-separated entity layer that levelText() returned. Routes travel
 * separately, as a JSON fragment passed through p_extra.
 */
#pragma once

// The puzzle fixture with the route followers and the skeleton added to its pictures.

#include "puzzle/PuzzleFixture.h"

#include <initializer_list>
#include <utility>

namespace cv::test {

// Letters of the pictures for the monsters of this suite (entity layer).
inline const std::map<char, std::string>& pathersLegend() {
    static const std::map<char, std::string> LEGEND = {
        {'B', "BatMC"}, {'b', "BatMC%"}, {'g', "GhostMC"}, {'X', "SkeletonMC"}, {'x', "SkeletonMC%"},
        {'u', "QuicksandMC"}};
    return LEGEND;
}

// A route for the follower at picture cell (column, row), through picture cells.
inline std::string route(std::pair<int, int> p_follower, std::initializer_list<std::pair<int, int>> p_points) {
    std::string l_points;
    // The JSON braces stand unescaped in the pattern, so this works only with a format() that
    // replaces nothing but the numbered marks. Points (6, 1) and (4, 1) give {"x": 6, "y": 1},
    // {"x": 4, "y": 1}.
    for (auto [l_column, l_row] : p_points)
        l_points += format(R"({0}{"x": {1}, "y": {2}})", std::string(l_points.empty() ? "" : ", "), l_column, l_row);
    return format(R"({"x": {0}, "y": {1}, "pts": [{2}]})", p_follower.first, p_follower.second, l_points);
}

// The result is a bare "paths" member without outer braces, ready to pass as p_extra of begin().
inline std::string routes(std::initializer_list<std::string> p_routes) {
    std::string l_list;
    for (const std::string& l_route : p_routes) l_list += (l_list.empty() ? "" : ", ") + l_route;
    return R"("paths": [)" + l_list + "]";
}

class PathersTest : public PuzzleTest {
protected:
    PathersTest() {
        content.animations("Bat", {"IDLE", "DEATH"});
        content.animations("Ghost", {"IDLE"});
        content.animations("Skeleton", {"idle", "idle-nohead", "pickup-head"});
        content.entity("entity", "BatMC", R"({"type": "Flyer", "m_reverseFlip": true, "m_nodeTemplate": "Prefabs/effects/PathNodeMC"})",
                       "Bat");
        content.entity("entity", "GhostMC", R"({"type": "Ghost", "m_reverseFlip": true, "m_nodeTemplate": "Prefabs/effects/PathNodeMC"})",
                       "Ghost");
        // m_skeletonHead holds the name of the child object declared below, so the two strings
        // have to change together.
        content.entity("entity", "SkeletonMC", R"({"type": "Skeleton", "m_reverseFlip": true, "m_skeletonHead": "head"})",
                       "Skeleton",
                       R"(, {"name": "head", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]})");
        content.animations("Sand", {"idle"});
        content.entity("entity", "QuicksandMC", R"({"type": "Quicksand"})", "Sand");
        content.write("templates/effects/PathNodeMC.json", R"({"children": [)" + PuzzleContent::sprite() + "]}");
    }

    // As the puzzle start, with this suite's letters placed as well.
    void begin(const std::vector<std::string>& p_rows, const std::string& p_extra = "") {
        std::vector<std::string> l_rows = p_rows;
        std::vector<std::pair<size_t, std::string>> l_ours;
        for (size_t r = 0; r < l_rows.size(); ++r)
            for (size_t c = 0; c < l_rows[r].size(); ++c)
                if (auto l_it = pathersLegend().find(l_rows[r][c]); l_it != pathersLegend().end()) {
                    // The index counts cells row by row and uses the row's own width, so all rows
                    // must be equally long. In rows of ten, column 5 of row 1 becomes 15.
                    l_ours.emplace_back(r * l_rows[r].size() + c, l_it->second);
                    l_rows[r][c] = '.';
                }
        nlohmann::json l_file = nlohmann::json::parse(levelText(l_rows, {}, p_extra));
        std::string l_layer = l_file["layers"]["entity"].get<std::string>();
        std::vector<std::string> l_cells;
        for (size_t l_start = 0;;) {
            size_t l_comma = l_layer.find(',', l_start);
            // Empty fields are kept, so positions still match cells. After the last comma the
            // length is huge and substr() cuts it at the end.
            l_cells.push_back(l_layer.substr(l_start, l_comma - l_start));
            if (l_comma == std::string::npos) break;
            l_start = l_comma + 1;
        }
        for (const auto& [l_index, l_id] : l_ours) l_cells[l_index] = l_id;
        l_layer.clear();
        for (size_t i = 0; i < l_cells.size(); ++i) l_layer += (i ? "," : "") + l_cells[i];
        l_file["layers"]["entity"] = l_layer;

        height = static_cast<int>(p_rows.size());
        std::string l_error;
        // A failed ASSERT leaves begin() only; the calling test carries on.
        ASSERT_TRUE(sim.load(l_file.dump(), "pathers", &l_error)) << l_error;
        ASSERT_TRUE(sim.runUntilSettled());
    }

    // Runs frames until the state machine enters p_state (at most a turn's worth).
    void runUntil(GameStateDefinition p_state) {
        // Runs no frame when the state is already reached.
        for (int i = 0; i < 20 && sim.state() != p_state; ++i) sim.frame();
        ASSERT_EQ(sim.state(), p_state);
    }

    std::string cellText(int p_column, int p_row) const { return toText(cell(p_column, p_row)); }
};

} // namespace cv::test

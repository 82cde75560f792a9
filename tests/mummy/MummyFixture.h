/*
 * Loads picture levels with mummies into the puzzle simulator and gives the mummy tests their
 * shared tools. The constructor writes animations and entity templates into the test content;
 * startMummies then turns a picture into level text, loads it, plugs in the recording services and
 * runs until the level is settled. After that a test plays turns or single frames and reads the
 * entities, the kill counts and the services. Animations must be rewritten before startMummies to
 * count for that level.
 */
#pragma once

// The puzzle fixture with mummy and King Mummy templates. Picture letters: M / m a mummy facing
// right / left, K / k the King Mummy (its letter marks the lower of its two tiles).

#include "puzzle/PuzzleFixture.h"

#include "core/SpriteRenderer.h"
#include "entities/KingMummy.h"
#include "entities/Mummy.h"
#include "services/GameServiceController.h"

namespace cv::test {

// Writes down the achievements the mummies report.
class MummyServices final : public GameServiceController {
public:
    // The counters belong to the fixture, not to the level: they run on when one test loads
    // several levels, so a loop that checks them per case has to reset them.
    int pharaohs = 0;
    int slayers = 0;
    void defeatPharaoh() override { ++pharaohs; }
    void reportMummySlayer() override { ++slayers; }
};

class MummyTest : public PuzzleTest {
protected:
    static constexpr int DEATH_FRAMES = 72;

    MummyTest() {
        content.animations("Mummy", {"idle", "death"});
        writeKingAnimations(DEATH_FRAMES);
        // Begins with a comma because it is appended to the JSON of another component and becomes
        // the second entry of the same list.
        const std::string FLASH = R"(, {"type": "FlashWhiteEffect", "m_renderer": "sprite"})";
        content.entity("entity", "MummyMC", R"({"type": "Mummy"})" + FLASH, "Mummy");
        // The value of m_fireOverlay is the name of the child object given in the last argument;
        // the two must stay the same for the overlay to be found.
        content.entity("entity", "KingMummyMC", R"({"type": "KingMummy", "m_fireOverlay": "fire"})" + FLASH,
                       "KingMummy",
                       R"(, {"name": "fire", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]})");
    }

    // p_extra as for levelText ("paths", "conn").
    void startMummies(const std::vector<std::string>& p_rows, const std::string& p_extra = "") {
        // Tests use the height to turn map y into a picture row, so it has to follow each new
        // picture.
        height = static_cast<int>(p_rows.size());
        std::string l_error;
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(sim.load(mummyLevel(p_rows, p_extra), "mummy", &l_error)) << l_error;
        sim.host().setGameServices(services);
        ASSERT_TRUE(sim.runUntilSettled());
    }

    // A level path to the cell (column, row) through the given picture cells.
    std::string path(int p_column, int p_row, const std::vector<std::pair<int, int>>& p_points) const {
        std::string l_points;
        for (const auto& [l_column, l_row] : p_points)
            l_points += format(R"({0}{"x": {1}, "y": {2}})", l_points.empty() ? "" : ", ", l_column, l_row);
        return format(R"("paths": [{"x": {0}, "y": {1}, "pts": [{2}]}])", p_column, p_row, l_points);
    }

    void runUntil(GameStateDefinition p_state) {
        // Runs no frame if the state is already reached, and gives up after 20.
        for (int i = 0; i < 20 && sim.state() != p_state; ++i) sim.frame();
        ASSERT_EQ(sim.state(), p_state);
    }
    // Runs display frames until p_done or the cap.
    template <typename Done>
    bool runFramesUntil(Done p_done, int p_cap = 1000) {
        // The condition is checked before each frame and once more after the last, so it may also
        // be used to watch for something brief on the way. A condition that holds at the start
        // costs no frame.
        for (int i = 0; i < p_cap; ++i) {
            if (p_done()) return true;
            sim.frame();
        }
        return p_done();
    }

    Mummy& mummy(int p_index = 0) { return *find<Mummy>(p_index); }
    KingMummy& king() { return *find<KingMummy>(); }
    // Mummies count among the level's zombie kills. Undo takes this count back, but not the
    // lifetime count.
    int mummyKills() const { return sim.record().zombieKillCount; }
    int lifetimeMummyKills() const { return sim.record().mummyKillCount; }
    static bool flashing(const Entity& p_entity) { return p_entity.renderer()->material == SpriteMaterial::White; }

    MummyServices services;

    // The length of the death is a parameter so that a test can make it too short for its key
    // frames. Each frame lasts 0.1 s, so 72 of them take 7.2 s.
    void writeKingAnimations(int p_deathFrames) {
        nlohmann::json l_list = nlohmann::json::array();
        auto l_add = [&](const std::string& p_name, int p_frames, const char* p_loop) {
            nlohmann::json l_frames = nlohmann::json::array();
            for (int i = 0; i < p_frames; ++i) l_frames.push_back({{"sprite", "test/tile"}, {"time", 0.1}});
            l_list.push_back({{"name", p_name}, {"loop", p_loop}, {"frameDatas", l_frames}});
        };
        for (const char* l_idle : {"idle", "idle2", "idle3"}) l_add(l_idle, 4, "LOOPTOSTART");
        for (const char* l_teleport : {"teleport-1", "teleport-2", "teleport-in"}) l_add(l_teleport, 3, "NOLOOP");
        l_add("death", p_deathFrames, "NOLOOP");
        content.write("animations/KingMummy.json", nlohmann::json{{"animations", l_list}}.dump());
    }

private:
    // Lets levelText build the level first, then writes the mummy names into its entity layer, a
    // comma-separated list of cells, row after row.
    static std::string mummyLevel(const std::vector<std::string>& p_rows, const std::string& p_extra) {
        static const std::map<char, std::string> LETTERS = {
            {'M', "MummyMC"}, {'m', "MummyMC%"}, {'K', "KingMummyMC"}, {'k', "KingMummyMC%"}};
        nlohmann::json l_file = nlohmann::json::parse(levelText(p_rows));
        std::vector<std::string> l_cells;
        std::string l_layer = l_file["layers"]["entity"];
        // Splits the layer at its commas. At the last cell find returns npos, which takes the rest
        // of the text and then ends the loop before the wrapped l_start is used.
        for (size_t l_start = 0, l_end = 0; l_end != std::string::npos; l_start = l_end + 1) {
            l_end = l_layer.find(',', l_start);
            size_t l_length = l_end == std::string::npos ? std::string::npos : l_end - l_start;
            l_cells.push_back(l_layer.substr(l_start, l_length));
        }
        // The first row sets the width for the whole picture, so all rows must be equally long. A
        // letter in column 7 of row 1 in a ten-wide level lands in cell 17.
        const size_t l_width = p_rows.empty() ? 0 : p_rows[0].size();
        for (size_t r = 0; r < p_rows.size(); ++r)
            for (size_t c = 0; c < p_rows[r].size(); ++c)
                if (auto l_it = LETTERS.find(p_rows[r][c]); l_it != LETTERS.end())
                    l_cells[r * l_width + c] = l_it->second;
        std::string l_joined;
        for (size_t i = 0; i < l_cells.size(); ++i) l_joined += (i ? "," : "") + l_cells[i];
        l_file["layers"]["entity"] = l_joined;
        std::string l_text = l_file.dump();
        // p_extra is a bare list of JSON members, so the closing brace is cut off, the members are
        // added after a comma and the brace is put back.
        if (!p_extra.empty()) l_text = l_text.substr(0, l_text.size() - 1) + "," + p_extra + "}";
        return l_text;
    }
};

} // namespace cv::test

#pragma once

// Small levels drawn as pictures, played through the headless simulation on the shipped content
// (templates, animations, sounds) plus a few test-only templates.

#include "animation/SpriteAnimation.h"
#include "progress/PlayerData.h"
#include "cli/Simulation.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "entities/Entity.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace cv::test {

constexpr int PHYSICS = MapController::PHYSICS_LAYER;
constexpr int ENTITIES = MapController::ENTITY_LAYER;

// The shipped content seen through a temp folder that adds test-only templates.
class HunterContent {
public:
    HunterContent() {
        namespace fs = std::filesystem;
        static std::atomic<int> s_counter{0};
        m_dir = fs::temp_directory_path() / ("cv-hunter-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        // A run that was killed leaves its folder behind, and a later run may get the same pid.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "templates");
        fs::path l_real = CRYPTVIGIL_CONTENT_DIR;
        std::error_code l_ignored;
        for (const auto& l_entry : fs::directory_iterator(l_real, l_ignored))
            if (l_entry.path().filename() != "templates") fs::create_symlink(l_entry.path(), m_dir / l_entry.path().filename());
        for (const auto& l_folder : fs::directory_iterator(l_real / "templates", l_ignored)) {
            fs::create_directories(m_dir / "templates" / l_folder.path().filename());
            for (const auto& l_file : fs::directory_iterator(l_folder.path()))
                fs::create_symlink(l_file.path(), m_dir / "templates" / l_folder.path().filename() / l_file.path().filename());
        }
        // An entity-layer object that is neither a crate nor a creature, as a bullet block is.
        write("templates/entity/ObstacleMC.json",
              R"({"components": [{"type": "Entity"}], "children": [{"name": "sprite",
                  "components": [{"type": "SpriteRenderer", "sprite": "tiles/stone_bottom"}]}]})");
        // Tiled families whose template sprite differs from all three column sprites.
        for (auto [l_name, l_type, l_family] : {std::tuple{"StoneTestMC", "TiledWall", "stone"},
                                                std::tuple{"BrickTestMC", "TiledWall", "brick"},
                                                std::tuple{"RungTestMC", "Ladder", "ladder"}}) {
            std::string l_f = l_family;
            write(std::string("templates/tile/") + l_name + ".json",
                  std::string(R"({"components": [{"type": ")") + l_type + R"(", "tileId": ")" + l_f +
                      R"(", "m_topSprite": ")" + l_f + R"(/top", "m_middleSprite": ")" + l_f +
                      R"(/middle", "m_bottomSprite": ")" + l_f + R"(/bottom"}], "children": [{"name": "sprite",
                      "components": [{"type": "SpriteRenderer", "sprite": ")" + l_f + R"(/own"}]}]})");
        }
    }
    ~HunterContent() {
        std::error_code l_ignored;
        std::filesystem::remove_all(m_dir, l_ignored);
    }
    HunterContent(const HunterContent&) = delete;
    HunterContent& operator=(const HunterContent&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    void write(const std::string& p_relative, const std::string& p_text) {
        std::filesystem::path l_file = m_dir / p_relative;
        std::filesystem::create_directories(l_file.parent_path());
        std::filesystem::remove(l_file);
        std::ofstream(l_file) << p_text;
    }

private:
    std::filesystem::path m_dir;
};

// What each picture letter places: (file layer, tile id) pairs.
using Placement = std::vector<std::pair<int, std::string>>;
inline const std::map<char, Placement>& hunterLegend() {
    static const std::map<char, Placement> LEGEND = {
        {'#', {{1, "WallMC"}}},      {'b', {{1, "BrickWallMC"}}},   {'H', {{1, "LadderMC"}}},  {'_', {{1, "LedgeMC"}}},
        {'^', {{1, "SpikesMC"}}},    {'N', {{1, "NoStakeWallMC"}}}, {'o', {{1, "WoodMC"}}},    {'~', {{1, "WaterMC"}}},
        {'f', {{1, "FireMC"}}},      {'E', {{1, "ExitMC"}}},        {'+', {{1, "CrossMC"}}},   {'S', {{1, "SignMC"}}},
        {'P', {{2, "PlayerMC"}}},    {'Q', {{2, "QuicksandMC"}}},   {'W', {{2, "WalkerMC"}}},  {'V', {{2, "WerewolfMC"}}},
        {'C', {{2, "CrateMC"}}},     {'X', {{2, "ObstacleMC"}}},    {'d', {{1, "DoorOpenLeftMC"}}},
        {'p', {{1, "LadderMC"}, {2, "PlayerMC"}}},  // the hunter holding on to a ladder
        {'1', {{1, "StoneTestMC"}}}, {'2', {{1, "BrickTestMC"}}}, {'3', {{1, "RungTestMC"}}},
    };
    return LEGEND;
}

// A level file from a picture: rows from the top, '.' empty, one letter per cell.
inline std::string pictureLevel(const std::vector<std::string>& p_rows, const std::string& p_name = "test") {
    int l_height = static_cast<int>(p_rows.size());
    int l_width = l_height ? static_cast<int>(p_rows[0].size()) : 0;
    std::vector<std::vector<std::string>> l_cells(6, std::vector<std::string>(static_cast<size_t>(l_width * l_height), "-"));
    for (int r = 0; r < l_height; ++r)
        for (int c = 0; c < l_width; ++c) {
            auto l_it = hunterLegend().find(p_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            if (l_it == hunterLegend().end()) continue;
            for (const auto& [l_layer, l_id] : l_it->second)
                l_cells[static_cast<size_t>(l_layer)][static_cast<size_t>(r * l_width + c)] = l_id;
        }
    nlohmann::json l_file;
    l_file["level"] = {{"name", p_name}, {"width", l_width}, {"height", l_height}};
    for (size_t l = 0; l < 6; ++l) {
        std::string l_joined;
        for (size_t i = 0; i < l_cells[l].size(); ++i) l_joined += (i ? "," : "") + l_cells[l][i];
        l_file["layers"][std::string(Level::LAYER_NAMES[l])] = l_joined;
    }
    return l_file.dump();
}

class HunterTest : public ::testing::Test {
protected:
    HunterTest() : sim(content.dir()) {}

    void load(const std::vector<std::string>& p_rows) {
        std::string l_error;
        ASSERT_TRUE(sim.load(pictureLevel(p_rows), "test", &l_error)) << l_error;
    }
    // Loads and runs the intro until the hunter waits for input; the intro's sounds are dropped.
    void start(const std::vector<std::string>& p_rows) {
        load(p_rows);
        ASSERT_TRUE(sim.runUntilSettled());
        sim.clearSounds();
    }
    // Presents one letter and runs until the hunter may act again or the level ended. Returns the
    // logic steps that took.
    long turn(char p_letter) {
        long l_before = sim.framesRun();
        sim.press(p_letter);
        EXPECT_TRUE(sim.runUntilSettled());
        return sim.framesRun() - l_before;
    }

    MapController& map() { return sim.map(); }
    GameController& controller() { return sim.controller(); }
    Player& hunter() { return *sim.hunter(); }
    Vec2 hunterAt() { return sim.hunter()->position; }
    Entity* at(int p_layer, float p_x, float p_y) { return map().getEntity(p_layer, {p_x, p_y}); }
    // The first entity of the class, in construction order.
    template <typename T>
    T* first() {
        for (Entity* l_e : map().m_entities)
            if (auto* l_t = dynamic_cast<T*>(l_e)) return l_t;
        return nullptr;
    }
    std::string animation() { return hunter().animator()->currentAnimationName(); }
    int count(const std::string& p_sound) {
        return static_cast<int>(std::count(sim.sounds().begin(), sim.sounds().end(), p_sound));
    }
    bool logged(const std::string& p_line) {
        const auto& l_lines = sim.log().lines();
        return std::find(l_lines.begin(), l_lines.end(), p_line) != l_lines.end();
    }

    HunterContent content;
    Simulation sim;
};

} // namespace cv::test

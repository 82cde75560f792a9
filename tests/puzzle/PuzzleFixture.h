/*
 * Gives a test everything from content files to queries. PuzzleContent writes art, clips and
 * templates into a temporary folder, and the Simulation in PuzzleTest is built on that folder.
 * start() has levelText() turn pictures into level JSON by way of legend(), loads it and runs the
 * intro; play() then feeds key letters, and the remaining helpers read the result. Pictures count
 * rows from the top while the grid counts upward, so positions must go through cell(), which needs
 * the height that start() stores.
 */
#pragma once

// Small levels drawn as pictures over a content folder of minimal templates for the puzzle
// objects, run through the headless simulation.

#include "animation/SpriteAnimation.h"
#include "progress/PlayerData.h"
#include "cli/Simulation.h"
#include "core/Format.h"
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
#include <unistd.h>
#include <vector>

namespace cv::test {

// Layers of the running map, as at() takes them. The numbers in legend() are something else: they
// index Level::LAYER_NAMES in the level file.
constexpr int PHYSICS = MapController::PHYSICS_LAYER;
constexpr int ENTITIES = MapController::ENTITY_LAYER;
constexpr int STAKES = MapController::PLAYER_MISSILE_LAYER;
constexpr int FIREBALLS = MapController::ENEMY_MISSILE_LAYER;

// A content folder in the temp dir, removed with the fixture.
class PuzzleContent {
public:
    // The process id keeps test programs that run side by side apart, and the counter does so for
    // fixtures within one process: the third fixture of process 4711 gets cv-puzzle-4711-2.
    PuzzleContent() {
        static std::atomic<int> s_counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("cv-puzzle-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_dir);
        build();
    }
    ~PuzzleContent() {
        // With an error code remove_all() reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code l_ignored;
        std::filesystem::remove_all(m_dir, l_ignored);
    }
    // A copy would name the same folder, and whichever object died first would delete it under the
    // other.
    PuzzleContent(const PuzzleContent&) = delete;
    PuzzleContent& operator=(const PuzzleContent&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

    // Creates missing parent folders and replaces an existing file. The stream is a temporary, so
    // the text is flushed and the file closed when the statement ends.
    void write(const std::string& p_relative, const std::string& p_text) {
        std::filesystem::path l_file = m_dir / p_relative;
        std::filesystem::create_directories(l_file.parent_path());
        std::ofstream(l_file) << p_text;
    }

    // An animation asset: every name gets p_frames frames of 0.1 s that do not loop.
    void animations(const std::string& p_asset, const std::vector<std::string>& p_names, int p_frames = 2) {
        // Made an array explicitly, since a default json value is null and an empty list would be
        // written as null instead of [].
        nlohmann::json l_list = nlohmann::json::array();
        for (const std::string& l_name : p_names) {
            nlohmann::json l_frames = nlohmann::json::array();
            for (int i = 0; i < p_frames; ++i) l_frames.push_back({{"sprite", "test/tile"}, {"time", 0.1}});
            l_list.push_back({{"name", l_name}, {"loop", "NOLOOP"}, {"frameDatas", l_frames}});
        }
        // The inner braces hold a string and a value, which the library reads as one key of an
        // object and not as a nested array.
        write("animations/" + p_asset + ".json", nlohmann::json{{"animations", l_list}}.dump());
    }

    // One child object as JSON text. Templates refer to a clip asset as Animations/Door while
    // animations() writes it to animations/Door.json, so the last part must match in both places.
    static std::string sprite(const std::string& p_asset = "") {
        std::string l_sprite = R"({"name": "sprite", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"})";
        if (!p_asset.empty()) l_sprite += R"(, {"type": "SpriteAnimation", "assets": ["Animations/)" + p_asset + R"("]})";
        return l_sprite + "]}";
    }

    // An entity template: the component on the root, the "sprite" child first.
    void entity(const std::string& p_folder, const std::string& p_name, const std::string& p_component,
                const std::string& p_asset = "", const std::string& p_extraChildren = "") {
        // p_extraChildren is pasted straight behind the sprite child inside the array, so it has
        // to begin with a comma, as the callers' strings do.
        write("templates/" + p_folder + "/" + p_name + ".json",
              R"({"components": [)" + p_component + R"(], "children": [)" + sprite(p_asset) + p_extraChildren + "]}");
    }

private:
    void build() {
        // A single 32 by 32 sprite serves all templates. Only the atlas description is written,
        // not the image it names.
        write("art/test.atlas.json", R"({"image": "test.png", "sprites": {"test/tile": {"x": 0, "y": 0, "w": 32, "h": 32}}})");
        // Shared by the vampire, the werewolf with its after-images, and the zombie; the numbered
        // REANIMATE clips are there for the zombie's countdown.
        const std::vector<std::string> WALK = {"IDLE", "WALK", "MOVE", "FALL", "DEATH", "DEATH_DIVE", "REANIMATE_0",
                                               "REANIMATE_1", "REANIMATE_2", "REANIMATE_3"};
        animations("Monster", WALK);
        animations("Acid", {"idle", "walk", "FALL", "death", "deathDive"});
        animations("Golem", {"idle", "walk", "blink"});
        animations("Stake", {"IDLE", "fire", "PIN", "PINNED", "DEATH"});
        // Only right-hand opening clips exist; a door that opens to the left shows them mirrored.
        animations("Door", {"DOOR_CLOSED", "DOOR_CLOSED_STATIC", "DOOR_OPEN_RIGHT", "DOOR_OPEN_RIGHT_STATIC"});
        animations("Switch", {"OPEN", "CLOSE", "OPENED", "CLOSED"});
        animations("Statue", {"idle", "break"}, 3);
        animations("HolyWater", {"idle", "splash"});
        animations("Reflector", {"idle"}, 15);
        animations("Effect", {"explode", "drip"});
        animations("Skull", {"IDLE_U_D", "IDLE_R_L", "SHOOT_U_D", "SHOOT_R_L", "READY_1_U_D", "READY_2_U_D",
                             "READY_1_R_L", "READY_2_R_L"});
        animations("Hunter", {"INTRO", "FINISH", "DEATH", "FALL", "JUMP", "IDLE0", "IDLE1", "WALK0", "WALK1",
                              "CLIMB0", "CLIMB1", "CLIMB_IDLE0", "CLIMB_IDLE1"});

        // The file name is the tile id that legend() puts into the level, so a new letter needs a
        // template here as well.
        entity("tile", "WallMC", R"({"type": "TiledWall", "tileId": "stone"})");
        entity("tile", "LadderMC", R"({"type": "Ladder", "tileId": "ladder"})");
        entity("tile", "NoStakeWallMC", R"({"type": "NoStakeWall"})");
        entity("tile", "FireMC", R"({"type": "FireTile"})");
        entity("tile", "WoodMC", R"({"type": "WoodEntity"})");
        // Doors are the exception: the legend places DoorClosedMC, DoorOpenLeftMC and
        // DoorOpenRightMC, and this is the one door template written.
        entity("tile", "DoorMC", R"({"type": "Door"})", "Door");
        entity("tile", "TrapDoorMC", R"({"type": "TrapDoor"})", "Switch");
        // Plate and stake switch are the same component; openWithStakes alone tells them apart.
        entity("tile", "PlateSwitchMC", R"({"type": "TrapDoorSwitch", "openWithStakes": false})", "Switch");
        entity("tile", "StakeSwitchMC", R"({"type": "TrapDoorSwitch", "openWithStakes": true})", "Switch");
        // Has no clip asset, so nothing is there to play for open or close; the jar tests watch
        // the water and the plate instead.
        entity("tile", "HolyWaterJarMC", R"({"type": "HolyWaterJar"})");
        entity("tile", "SpawnerMC", R"({"type": "SpawnWalker"})", "Switch");
        // The value of m_portcullis is the name of a child, so the two must be spelled alike. The
        // same holds for the effect, ghost, wall and edge children below.
        entity("tile", "PortcullisMC", R"({"type": "Portcullis", "m_portcullis": "body"})", "",
               R"(, {"name": "body", "components": [{"type": "SpriteRenderer", "sprite": "test/tile", "drawMode": "tiled", "size": [1, 1.15625]}]})");
        entity("tile", "ReflectorMC", R"({"type": "ReflectorMC", "m_reflectEffect": "effect"})", "Reflector",
               R"(, {"name": "effect", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}, {"type": "SpriteAnimation", "assets": ["Animations/Effect"]}]})");

        entity("entity", "PlayerMC", R"({"type": "Player", "effectTarget": "effect"})", "Hunter",
               R"(, {"name": "effect", "position": [0.3, 0, 0]})");
        // Crate and swap statue are one component with a different flag, so a search for Crate in
        // a level with both can return either.
        entity("entity", "CrateMC", R"({"type": "Crate", "m_isSwapStatue": false})");
        entity("entity", "SwapStatueMC", R"({"type": "Crate", "m_isSwapStatue": true})", "Statue");
        // With m_reverseFlip the sprite has an x scale of -1 when it looks right and 1 when it
        // looks left, which is what the werewolf tests compare.
        entity("entity", "WalkerMC", R"({"type": "Walker", "m_reverseFlip": true})", "Monster");
        entity("entity", "WerewolfMC", R"({"type": "FastWalker", "m_reverseFlip": true, "m_ghosts": ["ghost0", "ghost1", "ghost2"]})",
               "Monster", ghosts());
        entity("entity", "ZombieMC", R"({"type": "ReWalker", "m_reverseFlip": true})", "Monster");
        // The template is named with the prefix Prefabs/ here and written below as
        // templates/effects/AcidTileMC.json.
        entity("entity", "AcidWalkerMC", R"({"type": "AcidWalker", "m_reverseFlip": true, "m_acidTileTemplate": "Prefabs/effects/AcidTileMC"})",
               "Acid");
        entity("entity", "GolemMC", R"({"type": "Golem", "m_reverseFlip": true})", "Golem");
        entity("entity", "SkullBlockMC", R"({"type": "BulletBlock", "m_wall": "wall", "m_shootDelay": 3})", "Skull",
               R"(, {"name": "wall", "components": [{"type": "Entity"}]})");
        entity("entity", "HolyWaterMC", R"({"type": "HolyWater"})", "HolyWater");

        // Stake and fireball share component and clips; what sets them apart here is the folder
        // and the name.
        entity("playerMissile", "StakeMC", R"({"type": "Missile"})", "Stake");
        entity("enemyMissile", "FireballMC", R"({"type": "Missile"})", "Stake");
        // Written directly because its root has no component, which entity() would always add.
        write("templates/effects/StakeThrowMC.json", R"({"children": [)" + sprite() + "]}");
        std::string l_edges;
        // Adds four more children behind the sprite, named as the AcidTile fields expect them,
        // each with its leading comma.
        for (const char* l_edge : {"top", "bottom", "right", "left"})
            l_edges += format(R"(, {"name": "{0}", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]})", l_edge);
        write("templates/effects/AcidTileMC.json",
              R"({"components": [{"type": "AcidTile", "topTile": "top", "bottomTile": "bottom", "rightTile": "right", "leftTile": "left"}], "children": [)" +
                  sprite("Effect") + l_edges + "]}");
    }

    // Three children whose names match the m_ghosts list of the werewolf template; that list fixes
    // the order in which the tests index them.
    static std::string ghosts() {
        std::string l_out;
        for (int i = 0; i < 3; ++i)
            l_out += format(R"(, {"name": "ghost{0}", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}, {"type": "SpriteAnimation", "assets": ["Animations/Monster"]}]})", i);
        return l_out;
    }

    std::filesystem::path m_dir;
};

// What each picture letter places: (file layer, tile id). Digits are reflectors turned that many
// quarter turns; arrows are bullet blocks shooting that way.
inline const std::map<char, std::pair<int, std::string>>& legend() {
    // The suffixes belong to the level format: % makes an object face left, as w, e, z and a do in
    // the tests, and each + adds a quarter turn, so 3 becomes ReflectorMC+++.
    static const std::map<char, std::pair<int, std::string>> LEGEND = {
        {'#', {1, "WallMC"}},          {'H', {1, "LadderMC"}},        {'N', {1, "NoStakeWallMC"}},
        {'f', {1, "FireMC"}},          {'k', {1, "WoodMC"}},          {'D', {1, "DoorClosedMC"}},
        {'[', {1, "DoorOpenLeftMC"}},  {']', {1, "DoorOpenRightMC"}}, {'t', {1, "TrapDoorMC"}},
        {'p', {1, "PlateSwitchMC"}},   {'s', {1, "StakeSwitchMC"}},   {'J', {1, "HolyWaterJarMC"}},
        {'S', {1, "SpawnerMC"}},       {'G', {1, "PortcullisMC"}},    {'0', {1, "ReflectorMC"}},
        {'1', {1, "ReflectorMC+"}},    {'2', {1, "ReflectorMC++"}},   {'3', {1, "ReflectorMC+++"}},
        {'P', {2, "PlayerMC"}},        {'q', {2, "PlayerMC%"}},       {'C', {2, "CrateMC"}},
        {'Q', {2, "SwapStatueMC"}},    {'W', {2, "WalkerMC"}},        {'w', {2, "WalkerMC%"}},
        {'E', {2, "WerewolfMC"}},      {'e', {2, "WerewolfMC%"}},     {'Z', {2, "ZombieMC"}},
        {'z', {2, "ZombieMC%"}},       {'A', {2, "AcidWalkerMC"}},    {'a', {2, "AcidWalkerMC%"}},
        {'O', {2, "GolemMC"}},         {'o', {2, "GolemMC%"}},        {'^', {2, "SkullBlockMC"}},
        {'>', {2, "SkullBlockMC+"}},   {'v', {2, "SkullBlockMC++"}},  {'<', {2, "SkullBlockMC+++"}},
    };
    return LEGEND;
}

// A level file from pictures (rows top to bottom, '.' empty). p_under is a second picture for the
// tile layer under things of the main one (a plate under a crate). p_extra is spliced into the file
// object ("conn", "paths").
inline std::string levelText(const std::vector<std::string>& p_rows, const std::vector<std::string>& p_under = {},
                             const std::string& p_extra = "") {
    const int l_height = static_cast<int>(p_rows.size());
    // The first row sets the width for the whole level. Longer rows are cut off there and shorter
    // ones leave their remaining cells empty.
    const int l_width = l_height ? static_cast<int>(p_rows[0].size()) : 0;
    // Six layers of cells, row by row from the top, with - for an empty cell. In a level 9 wide,
    // column 3 of row 2 is index 2 * 9 + 3 = 21.
    std::vector<std::vector<std::string>> l_cells(6, std::vector<std::string>(static_cast<size_t>(l_width * l_height), "-"));
    auto l_paint = [&](const std::vector<std::string>& p_picture) {
        for (int r = 0; r < static_cast<int>(p_picture.size()) && r < l_height; ++r)
            for (int c = 0; c < static_cast<int>(p_picture[static_cast<size_t>(r)].size()) && c < l_width; ++c) {
                // A character that is not in the legend, such as the dot, paints nothing and so
                // keeps what the lower picture put there.
                auto l_it = legend().find(p_picture[static_cast<size_t>(r)][static_cast<size_t>(c)]);
                if (l_it != legend().end())
                    l_cells[static_cast<size_t>(l_it->second.first)][static_cast<size_t>(r * l_width + c)] = l_it->second.second;
            }
    };
    // The lower picture goes first, so on the same layer the main one wins. A plate on layer 1 and
    // a crate on layer 2 both remain.
    l_paint(p_under);
    l_paint(p_rows);
    nlohmann::json l_file;
    l_file["level"] = {{"name", "puzzle"}, {"width", l_width}, {"height", l_height}};
    for (size_t l = 0; l < 6; ++l) {
        std::string l_joined;
        for (size_t i = 0; i < l_cells[l].size(); ++i) l_joined += (i ? "," : "") + l_cells[l][i];
        l_file["layers"][std::string(Level::LAYER_NAMES[l])] = l_joined;
    }
    std::string l_text = l_file.dump();
    // Drops the closing brace, appends the extra text and closes again. p_extra must therefore be
    // bare members such as "conn": [...], without braces around them.
    if (!p_extra.empty()) l_text = l_text.substr(0, l_text.size() - 1) + "," + p_extra + "}";
    return l_text;
}

// A switch link in picture coordinates (column, row from the top).
inline std::string connection(int p_sourceColumn, int p_sourceRow, int p_switchColumn, int p_switchRow) {
    // The source is the object being worked, the second pair its switch. Rows are passed on
    // unflipped, unlike in cell(): connection(7, 2, 3, 1) gives sx 7, sy 2, mx 3, my 1.
    return format(R"({"sx": {0}, "sy": {1}, "mx": {2}, "my": {3}})", p_sourceColumn, p_sourceRow, p_switchColumn,
                  p_switchRow);
}

// Every test gets its own content folder and simulation, so no state passes from one test to the
// next.
class PuzzleTest : public ::testing::Test {
protected:
    PuzzleTest() : sim(content.dir()) {}

    // Loads the level and runs the intro until the hunter waits for input.
    void start(const std::vector<std::string>& p_rows, const std::vector<std::string>& p_under = {},
               const std::string& p_extra = "") {
        // cell() subtracts the row from this, so it must belong to the level now loaded: with 3
        // rows, row 1 becomes y = 2 and row 0 becomes y = 3.
        height = static_cast<int>(p_rows.size());
        std::string l_error;
        // A failed assert in a helper marks the test as failed and leaves only the helper; the
        // test body goes on.
        ASSERT_TRUE(sim.load(levelText(p_rows, p_under, p_extra), "puzzle", &l_error)) << l_error;
        ASSERT_TRUE(sim.runUntilSettled());
    }
    // Runs letters; each waits until the level is ready for input.
    void play(const std::string& p_script) { EXPECT_TRUE(sim.runScript(p_script)) << p_script; }
    // Stops once the level takes input again, even with a monster's level end still to come.
    void playUntilReady(const std::string& p_script) { EXPECT_TRUE(sim.runScriptUntilReady(p_script)) << p_script; }

    // A picture cell (column, row from the top) as a grid position.
    Vec2 cell(int p_column, int p_row) const { return {static_cast<float>(p_column), static_cast<float>(height - p_row)}; }
    // Returns null for an empty cell, which the tests use to show that something has left the map.
    Entity* at(int p_layer, int p_column, int p_row) { return sim.map().getEntity(p_layer, cell(p_column, p_row)); }
    // Gives the match number p_index, counted from 0 in the order of sim.entities(), or null if
    // there are fewer. The cast also accepts classes derived from T.
    template <typename T>
    T* find(int p_index = 0) {
        for (Entity* l_entity : sim.entities())
            if (auto l_t = dynamic_cast<T*>(l_entity))
                if (p_index-- == 0) return l_t;
        return nullptr;
    }
    // Counts by the same cast as find(), so derived classes are included.
    template <typename T>
    int count() {
        int l_count = 0;
        for (Entity* l_entity : sim.entities()) l_count += dynamic_cast<T*>(l_entity) != nullptr;
        return l_count;
    }
    // Needs a loaded level with a hunter in it, a P or q in the picture.
    Player& hunter() { return *sim.hunter(); }
    // Gives an empty string for a null entity or one without an animator, so a comparison fails
    // with a message instead of crashing.
    static std::string animation(const Entity* p_entity) {
        return p_entity && p_entity->animator() ? p_entity->animator()->currentAnimationName() : std::string();
    }
    // Compares the whole key, while warned() is content with a part of the line.
    bool heard(const std::string& p_key) const {
        return std::find(sim.sounds().begin(), sim.sounds().end(), p_key) != sim.sounds().end();
    }
    int heardCount(const std::string& p_key) const {
        return static_cast<int>(std::count(sim.sounds().begin(), sim.sounds().end(), p_key));
    }
    bool warned(const std::string& p_text) const {
        for (const std::string& l_line : sim.warnings())
            if (l_line.find(p_text) != std::string::npos) return true;
        return false;
    }
    int vampireKills() const { return sim.record().vampireKillCount; }

    // Must stay declared before sim: members are built in this order and destroyed in reverse, so
    // the folder exists before the simulation reads it and is removed only after the simulation is
    // gone.
    PuzzleContent content;
    Simulation sim;
    // Stays 0 until start() runs; a test that calls sim.load() itself has to do without cell() and
    // at().
    int height = 0;
};

} // namespace cv::test

/*
 * Builds a throwaway content folder, turns rows of letters into level text and runs a simulation
 * on both. TurnTest ties it together: its constructor writes the templates and registers the probe
 * components, and load() passes a picture through levelText() to the simulation. Templates
 * configure the probes by JSON settings, and the probes then record the calls made on them, so
 * tests can read plain fields afterwards. The folder has to outlive the simulation, which the
 * order of the members in TurnTest ensures.
 */
#pragma once

// Small levels drawn as pictures, a content folder of minimal templates, and a probe entity
// that records what level construction asks of it. Shared by the map and game suites.

#include "cli/Simulation.h"
#include "core/Engine.h"
#include "core/Format.h"
#include "core/JsonRead.h"
#include "core/Resources.h"
#include "core/SpriteRenderer.h"
#include "entities/Entity.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace cv::test {

// An entity whose identity comes from its template and that remembers the construction calls.
class Probe : public Entity {
public:
    // These fields hold what the template asked for. They are kept apart from the Entity fields
    // because configure() fills them and initialize() copies them over later.
    int probeId = 1;
    // A value below 0 means no override: the entity takes the layer that construction passes in. 0
    // is a real layer, so it cannot serve as the default.
    int forceLayer = -1;
    TurnList list = TurnList::None;
    bool entersMap = true;
    bool probeFalls = false;
    bool probePatrolling = false;
    int probeTeam = 0;

    // The starting values of doorState and quarterTurns are ones the tests do not expect, so a
    // call that passes zeros can be told from no call at all.
    Vec2 doorState{99, 99};
    int quarterTurns = -1;
    std::vector<Vec2> pathPoints;
    std::vector<std::pair<Vec2, Entity*>> switches;
    // These counters count calls, so a test can tell once from twice or not at all.
    int configured = 0;
    int planned = 0;
    int collisions = 0;
    int animated = 0;

    void configure(const nlohmann::json& p_settings) override {
        Entity::configure(p_settings);
        // Each setting falls back to the field's present value, so a template names only what
        // differs from the defaults above.
        probeId = json::intOr(p_settings, "id", probeId);
        forceLayer = json::intOr(p_settings, "forceLayer", forceLayer);
        std::string l_list = json::stringOr(p_settings, "list", "");
        // Only "player" and "enemy" are recognised; a missing or other word gives None, and the
        // probe joins no turn list.
        list = l_list == "player" ? TurnList::Player : l_list == "enemy" ? TurnList::Enemy : TurnList::None;
        entersMap = json::boolOr(p_settings, "entersMap", entersMap);
        probeFalls = json::boolOr(p_settings, "falls", probeFalls);
        probePatrolling = json::boolOr(p_settings, "patrolling", probePatrolling);
        probeTeam = json::intOr(p_settings, "team", probeTeam);
    }
    void initialize(GameController& p_controller, int p_layer) override {
        // The base runs first and the template's values are written after it, so nothing the base
        // sets can replace them. configure() has to come earlier, or the defaults would be copied.
        Entity::initialize(p_controller, forceLayer >= 0 ? forceLayer : p_layer);
        id = probeId;
        falls = probeFalls;
        patrolling = probePatrolling;
        team = probeTeam;
    }
    void planMove() override {
        // Counts and then still plans as a plain entity does, unlike checkCollision and animate
        // below, which only count and so have no effect on the level.
        ++planned;
        Entity::planMove();
    }
    void checkCollision(bool) override { ++collisions; }
    void animate() override { ++animated; }
    TurnList turnList() const override { return list; }
    bool entersMapAtConstruction() const override { return entersMap; }
    void applyTileMarkers(Vec2 p_doorState, int p_quarterTurns) override {
        doorState = p_doorState;
        quarterTurns = p_quarterTurns;
    }
    void setPathPoints(const std::vector<Vec2>& p_points) override { pathPoints = p_points; }
    // Keeps the address of the switch and does not own it; the pair is valid only as long as the
    // switch entity lives.
    void linkSwitch(Vec2 p_switchPosition, Entity& p_switch) override { switches.emplace_back(p_switchPosition, &p_switch); }
    void configureSprite() override { ++configured; }
};

// A creature that patrols like the walking monsters, with its identity from the template.
class CreatureProbe : public Character {
public:
    // As in Probe, these are the template's wishes, copied onto the entity by initialize().
    bool canKill = true;
    int creatureId = EntityLayer::WALKER;
    int creatureTeam = ENEMY;
    bool creatureFalls = true;
    bool creatureIndestructible = false;
    int hits = 0;

    void configure(const nlohmann::json& p_settings) override {
        Character::configure(p_settings);
        canKill = json::boolOr(p_settings, "canKill", canKill);
        creatureId = json::intOr(p_settings, "id", creatureId);
        creatureTeam = json::intOr(p_settings, "team", creatureTeam);
        creatureFalls = json::boolOr(p_settings, "falls", creatureFalls);
        creatureIndestructible = json::boolOr(p_settings, "indestructible", creatureIndestructible);
    }
    void initialize(GameController& p_controller, int p_layer) override {
        Character::initialize(p_controller, p_layer);
        id = creatureId;
        team = creatureTeam;
        falls = creatureFalls;
        patrolling = true;
        indestructible = creatureIndestructible;
        // The facing comes from the sign of the x scale: 1 looks right, -1 looks left. The scale
        // must therefore be set before initialize() runs.
        looking = object().localScale().x > 0 ? Vec2::right() : Vec2::left();
    }
    void planMove() override { killPatrol(); }
    void hit() override {
        // Counted before the base handles the hit, so the count includes hits that an
        // indestructible creature receives.
        ++hits;
        Character::hit();
    }
    bool canKillPlayer() override { return canKill; }
    // The list does not depend on the team: a template that sets another team still acts in the
    // enemy turn.
    TurnList turnList() const override { return TurnList::Enemy; }
};

// The names must equal the "type" values in the templates, since that text is all a template has
// to choose its component.
inline void registerProbe(ComponentRegistry& p_registry) {
    p_registry.add<Probe>("Probe");
    p_registry.add<CreatureProbe>("CreatureProbe");
}

// A content folder in the temp dir, removed with the fixture.
class TempContent {
public:
    TempContent() {
        // The process id separates test programs running at the same time, and the counter
        // separates fixtures inside one program: process 4242 would use cv-turn-4242-0, then
        // cv-turn-4242-1.
        static std::atomic<int> s_counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("cv-turn-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_dir);
    }
    ~TempContent() {
        // The overload with an error code reports a failed removal without throwing, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code l_ignored;
        std::filesystem::remove_all(m_dir, l_ignored);
    }
    // One object owns one folder. A copy would share the path, and the first of the two to be
    // destroyed would delete the other's files.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

    void write(const std::string& p_relative, const std::string& p_text) {
        std::filesystem::path l_file = m_dir / p_relative;
        std::filesystem::create_directories(l_file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read by whatever comes next.
        std::ofstream(l_file) << p_text;
    }
    // An entity template: the component on the root, a "sprite" child with a renderer.
    void entity(const std::string& p_folder, const std::string& p_name, const std::string& p_component,
                const std::string& p_extraChildren = "") {
        // The pieces are joined as raw text: p_component must be a complete JSON object, and
        // p_extraChildren must begin with a comma because it follows the sprite child inside the
        // same array.
        write("templates/" + p_folder + "/" + p_name + ".json",
              R"({"components": [)" + p_component + R"(], "children": [{"name": "sprite", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]})" +
                  p_extraChildren + "]}");
    }

    // The templates the turn tests use.
    void standard() {
        // Only the atlas table is written, no image. The sizes matter: 32 by 32 is one cell, and
        // 96 by 64 gives the scenery test a sprite of 3 by 2 cells.
        write("art/test.atlas.json", R"({"image": "test.png", "sprites": {
            "test/tile": {"x": 0, "y": 0, "w": 32, "h": 32},
            "test/big": {"x": 0, "y": 0, "w": 96, "h": 64}}})");
        entity("tile", "WallMC", R"({"type": "TiledWall", "tileId": "stone"})");
        entity("tile", "LadderMC", R"({"type": "Ladder", "tileId": "ladder"})");
        entity("tile", "LedgeMC", R"({"type": "Ledge"})");
        entity("tile", "SpikesMC", R"({"type": "Spikes"})");
        entity("tile", "ProbeMC", R"({"type": "Probe"})");
        // The same numbers return further down, such as 4 here and in PatrolMC. Physics and entity
        // ids are separate sets, so a number has a meaning only together with its layer.
        entity("tile", "ClosedDoorMC", R"({"type": "Probe", "id": 4})");
        entity("tile", "SignMC", R"({"type": "Probe", "id": 4096})");
        entity("tile", "SwitchMC", R"({"type": "Probe", "id": 16384})");
        entity("tile", "DoorMC", R"({"type": "Door"})");
        entity("tile", "ExitMC", R"({"type": "Exit"})");
        entity("entity", "CrateMC", R"({"type": "Crate"})");
        entity("entity", "CrossMC", R"({"type": "Bonus"})");
        entity("playerMissile", "StakeMC", R"({"type": "Missile"})");
        entity("enemyMissile", "FireballMC", R"({"type": "Missile"})");
        // The effect child sits 0.25 to the side, so a throw effect placed there can be told from
        // one placed on the hunter itself.
        entity("entity", "PlayerMC", R"({"type": "Player", "effectTarget": "effect"})",
               R"(, {"name": "effect", "position": [0.25, 0, 0]})");
        entity("entity", "WalkerMC", R"({"type": "Walker", "m_reverseFlip": true})");
        entity("entity", "BlockMC", R"({"type": "Probe", "id": 8})");
        entity("entity", "FallingBlockMC", R"({"type": "Probe", "id": 8, "falls": true})");
        // Of the Probe templates only this one names a turn list; the others stay out of both
        // lists unless the map itself adds them.
        entity("entity", "PatrolMC", R"({"type": "Probe", "id": 4, "patrolling": true, "team": 2, "list": "enemy"})");
        entity("entity", "HolyWaterMC", R"({"type": "Probe", "id": 4096})");
        entity("entity", "CreatureMC", R"({"type": "CreatureProbe"})");
        entity("entity", "HarmlessMC", R"({"type": "CreatureProbe", "canKill": false})");
        entity("entity", "ArmouredMC", R"({"type": "CreatureProbe", "indestructible": true})");
        entity("tile", "WoodMC", R"({"type": "WoodEntity"})");
        entity("tile", "FireMC", R"({"type": "FireTile"})");
        // Layer 0 sends the plate to the physics cells even when the file lists it among the
        // entities.
        entity("entity", "SunkenPlateMC", R"({"type": "Probe", "id": 2048, "forceLayer": 0})");
        write("templates/background/BigMC.json",
              R"({"children": [{"name": "sprite", "components": [{"type": "SpriteRenderer", "sprite": "test/big"}]}]})");
        // Has no sprite child on purpose: it triggers the warning about a missing child renderer.
        write("templates/background/BareMC.json", R"({"components": []})");
        write("templates/effects/StakeThrowMC.json",
              R"({"children": [{"name": "sprite", "components": [{"type": "SpriteRenderer", "sprite": "test/tile"}]}]})");
    }

private:
    std::filesystem::path m_dir;
};

// What each picture letter places: (file layer, tile id).
inline const std::map<char, std::pair<int, std::string>>& pictureLegend() {
    // The number is the index of the layer in the file, 1 for tiles and 2 for entities. A percent
    // sign in an id mirrors the object, which is all that separates w from W and m from M. The
    // letter d places a probe with a door's id, while D asks for DoorClosedMC, an id for which
    // standard() writes no template of that name.
    static const std::map<char, std::pair<int, std::string>> LEGEND = {
        {'#', {1, "WallMC"}},   {'H', {1, "LadderMC"}},    {'_', {1, "LedgeMC"}},  {'^', {1, "SpikesMC"}},
        {'d', {1, "ClosedDoorMC"}}, {'x', {1, "ProbeMC"}}, {'P', {2, "PlayerMC"}}, {'W', {2, "WalkerMC"}},
        {'w', {2, "WalkerMC%"}}, {'B', {2, "BlockMC"}},   {'F', {2, "FallingBlockMC"}}, {'M', {2, "PatrolMC"}},
        {'m', {2, "PatrolMC%"}}, {'C', {2, "CrateMC"}}, {'D', {1, "DoorClosedMC"}}, {'+', {2, "CrossMC"}},
        {'E', {1, "ExitMC"}}, {'c', {2, "CreatureMC"}}, {'h', {2, "HarmlessMC"}}, {'a', {2, "ArmouredMC"}},
        {'o', {1, "WoodMC"}}, {'f', {1, "FireMC"}},
    };
    return LEGEND;
}

// A level file from a picture (rows top to bottom, '.' empty). p_extra is spliced into the file
// object (e.g. R"("conn": [...])").
inline std::string levelText(const std::vector<std::string>& p_rows, const std::string& p_extra = "",
                             const std::map<int, std::vector<std::string>>& p_layers = {}) {
    int l_height = static_cast<int>(p_rows.size());
    // The width is taken from the first row, so the other rows must be as long. Without rows the
    // level is 0 by 0.
    int l_width = l_height ? static_cast<int>(p_rows[0].size()) : 0;
    // Cells are stored row by row from the top: in a level 7 wide, row 1, column 0 is index 7.
    // Cells that nothing fills keep "-".
    std::vector<std::vector<std::string>> l_cells(6, std::vector<std::string>(static_cast<size_t>(l_width * l_height), "-"));
    for (int r = 0; r < l_height; ++r)
        for (int c = 0; c < l_width; ++c) {
            auto l_it = pictureLegend().find(p_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            // A letter without an entry, such as ".", leaves the cell as it is.
            if (l_it != pictureLegend().end())
                l_cells[static_cast<size_t>(l_it->second.first)][static_cast<size_t>(r * l_width + c)] = l_it->second.second;
        }
    // Runs after the picture, so these ids win over its letters. Ids beyond the last cell are
    // dropped, a short list leaves the rest alone, and the layer number must lie between 0 and 5.
    for (const auto& [l_layer, l_ids] : p_layers)
        for (size_t i = 0; i < l_ids.size() && i < l_cells[static_cast<size_t>(l_layer)].size(); ++i)
            if (l_ids[i] != ".") l_cells[static_cast<size_t>(l_layer)][i] = l_ids[i];
    nlohmann::json l_file;
    l_file["level"] = {{"name", "test"}, {"width", l_width}, {"height", l_height}};
    for (size_t l = 0; l < 6; ++l) {
        std::string l_joined;
        // The comma goes before each id but the first, so an empty id survives as two commas in a
        // row. An id must not contain a comma itself, or the cells after it would shift.
        for (size_t i = 0; i < l_cells[l].size(); ++i) l_joined += (i ? "," : "") + l_cells[l][i];
        l_file["layers"][std::string(Level::LAYER_NAMES[l])] = l_joined;
    }
    std::string l_text = l_file.dump();
    // Drops the closing brace, appends the extra members and closes the object again. p_extra is
    // therefore bare members such as "conn": [...], with no braces around them and no comma in
    // front.
    if (!p_extra.empty()) l_text = l_text.substr(0, l_text.size() - 1) + "," + p_extra + "}";
    return l_text;
}

// A simulation over the standard templates.
class TurnTest : public ::testing::Test {
protected:
    // The templates are written only after the simulation has been given the folder, so they are
    // there by the time load() needs them. The probe components must also be registered before
    // load(), or templates of type Probe would name an unknown component.
    TurnTest() : sim(content.dir()) {
        content.standard();
        sim.setExtraComponents(registerProbe);
    }

    void load(const std::vector<std::string>& p_rows, const std::string& p_extra = "", int p_levelIndex = 0) {
        std::string l_error;
        // ASSERT_TRUE returns from this helper only; the test that called it goes on after the
        // failure is recorded.
        ASSERT_TRUE(sim.load(levelText(p_rows, p_extra), "test", &l_error, p_levelIndex)) << l_error;
    }
    // Loads and runs the intro until the hunter waits for input.
    void start(const std::vector<std::string>& p_rows, const std::string& p_extra = "") {
        load(p_rows, p_extra);
        ASSERT_TRUE(sim.runUntilSettled());
    }

    // Warnings of the level itself; this content ships no sound table.
    std::vector<std::string> levelWarnings() const {
        std::vector<std::string> l_out;
        // rfind with position 0 can match only at the very start, so it tests for a prefix: a
        // warning that mentions a sound table further on is kept.
        for (const std::string& l_w : sim.warnings())
            if (l_w.rfind("Sound table", 0) != 0 && l_w.rfind("Couldn't play", 0) != 0) l_out.push_back(l_w);
        return l_out;
    }
    MapController& map() { return sim.map(); }
    GameController& controller() { return sim.controller(); }
    Player& hunter() { return *sim.hunter(); }
    Entity* at(int p_layer, float p_x, float p_y) { return map().getEntity(p_layer, {p_x, p_y}); }
    // The cell must hold a T, because a reference cannot say that nothing was found. A wrong type
    // gives the same message as an empty cell, since the cast returns null for both.
    template <typename T = Probe>
    T& entity(int p_layer, float p_x, float p_y) {
        T* l_entity = dynamic_cast<T*>(at(p_layer, p_x, p_y));
        EXPECT_NE(l_entity, nullptr) << "no entity at " << p_x << "," << p_y;
        return *l_entity;
    }
    // Every entity's state and every cell, to compare whole levels.
    std::string dump() {
        // The text uses names and values but no addresses, so dumps from two separate runs can be
        // compared as strings.
        std::ostringstream l_out;
        l_out << "turnFrames " << controller().turnFrames << " phases " << controller().playerWalkPhase << "/"
              << controller().enemyWalkPhase << " entities " << map().m_entities.size() << "\n";
        // Goes through the list and not the cells, so entities that hold no cell are included. The
        // order of the list is part of the result.
        for (Entity* l_e : map().m_entities) {
            Vec3 l_world = l_e->object().worldPosition();
            l_out << l_e->name() << " id " << l_e->id << " layer " << l_e->layer << " active " << l_e->active
                  << " pos " << toText(l_e->position) << " dir " << toText(l_e->direction) << " look "
                  << toText(l_e->looking) << " erased " << l_e->erased << " sink " << l_e->sinkLevel() << " at "
                  << toText(l_world.xy()) << " scale " << l_e->object().localScale().x;
            // Written only for characters, as is the visibility for entities with a renderer, so a
            // line also shows which kind of entity it describes.
            if (auto* l_c = dynamic_cast<Character*>(l_e)) l_out << " diving " << l_c->deathDiving;
            if (l_e->renderer()) l_out << " visible " << l_e->renderer()->isVisible();
            l_out << "\n";
        }
        // The cells are printed apart from the positions above, which exposes an entity whose cell
        // and position disagree.
        for (int l_layer = 0; l_layer < 4; ++l_layer)
            for (const auto& [l_cell, l_e] : map().layerCells(l_layer).entries())
                l_out << "cell " << l_layer << " (" << l_cell.first << "," << l_cell.second << ") " << l_e->name() << "\n";
        l_out << "players";
        for (Entity* l_e : map().playerEntities) l_out << " " << l_e->name();
        l_out << "\nenemies";
        for (Entity* l_e : map().enemyEntities) l_out << " " << l_e->name();
        return l_out.str();
    }

    // Must stay before sim: members are built in this order and destroyed in reverse, so the
    // folder exists when sim receives its path and is removed only after sim has gone.
    TempContent content;
    Simulation sim;
};

} // namespace cv::test

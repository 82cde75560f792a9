/*
 * Plays a script of move letters on one level and prints where it ended as a line of JSON.
 * runSimCommand checks the arguments, script and file, loads a Simulation and hands it to
 * ScriptRunner. The runner steps frames until the level takes input, presses a letter, and
 * compares the game state of successive frames to count and trace turns. dumpSimulation then reads
 * the same Simulation, also when the run stopped at the frame cap.
 */
#include "cli/SimCommand.h"

#include "animation/SpriteAnimation.h"
#include "progress/PlayerData.h"
#include "cli/Simulation.h"
#include "core/Format.h"
#include "core/Log.h"
#include "entities/Character.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace cv {

namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// The letters a script may hold. The error text in parseMoveScript spells them out too and has to
// change with this list.
constexpr std::string_view MOVE_LETTERS = "LRUDTZV";
constexpr const char* USAGE = "usage: cryptvigil sim LEVEL.json [--moves SCRIPT] [--trace]";

// Grid values are whole numbers held in floats; print them as integers.
ordered_json gridNumber(float p_value) {
    // 3.0 prints as 3 and 2.5 stays 2.5. The limit is 2 to the power of 31, beyond which the cast
    // to int would be undefined; the finite test keeps NaN and infinity from it.
    if (std::isfinite(p_value) && std::floor(p_value) == p_value && std::fabs(p_value) < 2147483648.0f)
        return static_cast<int>(p_value);
    return p_value;
}

ordered_json gridPair(Vec2 p_value) { return ordered_json::array({gridNumber(p_value.x), gridNumber(p_value.y)}); }

// ordered_json keeps keys in the order they are set, so the order of these lines is the order in
// the output.
ordered_json entityDump(Entity& p_entity, int p_index) {
    ordered_json l_e;
    l_e["index"] = p_index;
    l_e["name"] = p_entity.name();
    l_e["class"] = p_entity.typeName();
    l_e["active"] = p_entity.active;
    l_e["layer"] = p_entity.layer;
    l_e["id"] = p_entity.id;
    l_e["x"] = gridNumber(p_entity.position.x);
    l_e["y"] = gridNumber(p_entity.position.y);
    l_e["direction"] = gridPair(p_entity.direction);
    l_e["looking"] = gridPair(p_entity.looking);
    l_e["sinkLevel"] = p_entity.sinkLevel();
    l_e["erased"] = p_entity.erased;
    // For an entity that is not a Character the key is absent, not false.
    if (auto* l_character = dynamic_cast<Character*>(&p_entity)) l_e["deathDiving"] = l_character->deathDiving;
    const SpriteAnimation* l_animator = p_entity.animator();
    // Clip numbers become names through the entity's own animator. Without an animator, or for a
    // clip it does not know, the name is empty.
    l_e["values"] = metaValuesJson(p_entity.getMeta().values, [l_animator](int p_clip) {
        const SpriteAnimationData* l_data = l_animator ? l_animator->GetAnimationData(p_clip) : nullptr;
        return l_data ? l_data->name : std::string();
    });
    return l_e;
}

// Returns nothing and writes the reason to p_error, which must not be null. Separate tests tell a
// missing path from a folder, and binary mode keeps the line ends as they are on disk.
std::optional<std::string> readFile(const fs::path& p_path, std::string* p_error) {
    std::error_code l_code;
    if (!fs::exists(p_path, l_code)) {
        *p_error = "no such file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(p_path, l_code)) {
        *p_error = "not a regular file";
        return std::nullopt;
    }
    std::ifstream l_in(p_path, std::ios::binary);
    std::ostringstream l_text;
    l_text << l_in.rdbuf();
    // A file that could not be opened has its fail bit set without the end-of-file bit, so it is
    // caught here as well.
    if (!l_in.good() && !l_in.eof()) {
        *p_error = "cannot be read";
        return std::nullopt;
    }
    return l_text.str();
}

} // namespace

// Sorts pointers to the slots by key, so the output does not depend on the order in which the
// values were set. p_clipName is called only for animation values.
ordered_json metaValuesJson(const MetaValues& p_values, const std::function<std::string(int)>& p_clipName) {
    std::vector<const MetaSlot*> l_slots;
    for (int i = 0; i < p_values.size(); ++i) l_slots.push_back(&p_values.slot(i));
    std::sort(l_slots.begin(), l_slots.end(), [](const MetaSlot* p_a, const MetaSlot* p_b) { return p_a->key < p_b->key; });
    ordered_json l_values = ordered_json::object();
    for (const MetaSlot* l_slot : l_slots) {
        // The key's number is the index into the name table, so the table must follow the order of
        // the enum.
        std::string l_key(META_KEY_NAMES[static_cast<size_t>(l_slot->key)]);
        switch (l_slot->type) {
        case MetaType::INT: l_values[l_key] = p_values.get<int>(l_slot->key, 0); break;
        case MetaType::BOOL: l_values[l_key] = p_values.get<bool>(l_slot->key, false); break;
        case MetaType::FLOAT: l_values[l_key] = p_values.get<float>(l_slot->key, 0.0f); break;
        case MetaType::VEC2: l_values[l_key] = gridPair(p_values.get<Vec2>(l_slot->key, {})); break;
        case MetaType::ANIMATION: l_values[l_key] = p_clipName(p_values.get<AnimationIndex>(l_slot->key, {}).index); break;
        // A slot without a type has nothing to print and gets no key.
        case MetaType::NONE: break;
        }
    }
    return l_values;
}

// Drops commas and white space, so "L, R U" becomes "LRU". Lower case is refused, and the first
// bad letter discards the whole script. The reported position counts from 0 in the script as
// written, separators included: in "L,x" it is 2. p_error may be null.
std::optional<std::string> parseMoveScript(std::string_view p_script, std::string* p_error) {
    std::string l_letters;
    for (size_t i = 0; i < p_script.size(); ++i) {
        char l_c = p_script[i];
        // isspace is undefined for negative values, which a plain char can hold, hence the cast.
        if (l_c == ',' || std::isspace(static_cast<unsigned char>(l_c))) continue;
        if (MOVE_LETTERS.find(l_c) == std::string_view::npos) {
            if (p_error)
                *p_error = format("unknown move letter '{0}' at position {1} (moves are L R U D T Z V)",
                                  std::string(1, l_c), static_cast<int>(i));
            return std::nullopt;
        }
        l_letters += l_c;
    }
    return l_letters;
}

ScriptRunner::ScriptRunner(Simulation& p_sim, std::ostream* p_trace) : m_sim(p_sim), m_trace(p_trace) {}

// Returns false if no level is loaded or a wait ran into the cap. A completed or failed level
// counts as ready, so letters that follow, such as Z or V, are still pressed.
bool ScriptRunner::run(const std::string& p_letters) {
    if (!m_sim.loaded()) return false;
    // observe compares each frame with the one before, so it needs the state from before the first
    // frame.
    m_previousState = static_cast<int>(m_sim.state());
    for (size_t i = 0; i < p_letters.size(); ++i) {
        if (!waitUntilReady(format("letter {0} ({1})", static_cast<int>(i), std::string(1, p_letters[i]))))
            return false;
        press(i, p_letters[i]);
    }
    return waitUntilReady("the end of the script", true);
}

// Steps frames until the level has settled, is completed or has failed. p_throughLevelEnd, set
// after the last letter, also waits out a pending level end so that the dump shows the outcome;
// between letters such an end does not hold up the input.
bool ScriptRunner::waitUntilReady(const std::string& p_what, bool p_throughLevelEnd) {
    for (int l_waited = 0; !(m_sim.settled() && !(p_throughLevelEnd && m_sim.levelEndPending())) && !m_sim.completed() &&
                           !m_sim.failed();
         ++l_waited) {
        // The count belongs to this one wait, so a long script does not use up the cap.
        if (l_waited >= Simulation::SETTLE_CAP) {
            m_capped = true;
            m_capMessage = format("{0}: the level was not ready for input after {1} frames", p_what,
                                  Simulation::SETTLE_CAP);
            return false;
        }
        frame();
    }
    return true;
}

// A frame between letters: a turn that starts in it is not credited to a letter.
void ScriptRunner::frame() {
    Vec2 l_hunterBefore = hunterPosition();
    m_sim.frame();
    observe(false, l_hunterBefore);
}

// Zero stands for no hunter; the trace prints "none" in that case, not this position.
Vec2 ScriptRunner::hunterPosition() const {
    Player* l_hunter = m_sim.hunter();
    return l_hunter ? l_hunter->position : Vec2::zero();
}

// Finished turns plus the one under way grow only when a turn starts. With 3 finished and none
// running, a move makes it 3 + 1 = 4, while an undo leaves 3. A turn that merely ends goes from 3
// + 1 to 4 + 0, which is no start.
void ScriptRunner::press(size_t p_index, char p_letter) {
    int l_turnsBefore = m_turns + (m_inTurn ? 1 : 0);
    m_pressedLetter = p_letter;
    Vec2 l_hunterBefore = hunterPosition();
    m_sim.press(p_letter);
    observe(true, l_hunterBefore);
    m_pressedLetter = 0;
    bool l_startedTurn = m_turns + (m_inTurn ? 1 : 0) > l_turnsBefore;
    // A letter that started a turn gets its line from traceTurnEnd, so only the others are traced
    // here.
    if (!m_trace || l_startedTurn) return;
    const char* l_what = p_letter == 'Z' ? "undo" : p_letter == 'V' ? "revive" : "no turn";
    *m_trace << format("letter {0} ({1}): {2}, state {3}, undo points {4}", static_cast<int>(p_index),
                       std::string(1, p_letter), l_what, toText(m_sim.state()), m_sim.undoPoints())
             << "\n";
}

// Follows turns by state. A turn opens on PLAYER_MOVE and lasts while the state is PLAYER_MOVE or
// ENEMY_MOVE.
void ScriptRunner::observe(bool p_pressFrame, Vec2 p_hunterBefore) {
    auto l_state = m_sim.state();
    int l_now = static_cast<int>(l_state);
    bool l_moving = l_state == GameStateDefinition::PLAYER_MOVE || l_state == GameStateDefinition::ENEMY_MOVE;
    // Going from ENEMY_MOVE straight back to PLAYER_MOVE is a new turn without a letter. It closes
    // the running turn and opens the next in the same call, so the end has to be handled before
    // the start.
    bool l_fallTurn = m_previousState == static_cast<int>(GameStateDefinition::ENEMY_MOVE) &&
                      l_state == GameStateDefinition::PLAYER_MOVE;
    // The step that ends a turn may already plan the next fall: report where the turn left him.
    if (m_inTurn && (!l_moving || l_fallTurn)) traceTurnEnd(p_hunterBefore);
    // The kind is "fall", the pressed letter, or "reload" for a turn that starts in a frame
    // without a press.
    if (!m_inTurn && l_state == GameStateDefinition::PLAYER_MOVE) {
        m_inTurn = true;
        if (l_fallTurn) m_turnKind = "fall";
        else if (p_pressFrame) m_turnKind = std::string(1, m_pressedLetter);
        else m_turnKind = "reload";
    }
    // Updated last, because the fall test above needs the state of the frame before.
    m_previousState = l_now;
}

// Turns are counted even without a trace stream. The position printed is from before the last
// step, while the state, sink level and counters are from after it.
void ScriptRunner::traceTurnEnd(Vec2 p_hunterAt) {
    m_inTurn = false;
    ++m_turns;
    if (!m_trace) return;
    Player* l_hunter = m_sim.hunter();
    std::string l_where = l_hunter ? format("[{0},{1}]", p_hunterAt.x, p_hunterAt.y) : "none";
    *m_trace << format("turn {0} ({1}): hunter {2}{3} sink {4}, then {5}, turnFrames {6}, undo points {7}", m_turns,
                       m_turnKind, l_where, l_hunter && !l_hunter->active ? " dead" : "",
                       l_hunter ? l_hunter->sinkLevel() : 0, toText(m_sim.state()), m_sim.turnFrames(),
                       m_sim.undoPoints())
             << "\n";
}

ordered_json dumpSimulation(Simulation& p_sim) {
    ordered_json l_out;
    const MapController& l_map = p_sim.map();
    l_out["level"] = l_map.level().name.empty() ? p_sim.levelName() : l_map.level().name;
    l_out["state"] = toText(p_sim.state());
    l_out["paused"] = p_sim.paused();
    l_out["turnFrames"] = p_sim.turnFrames();
    l_out["undoPoints"] = p_sim.undoPoints();
    l_out["complete"] = p_sim.completed();
    l_out["failed"] = p_sim.failed();
    l_out["playerWalkPhase"] = p_sim.playerWalkPhase();
    l_out["enemyWalkPhase"] = p_sim.enemyWalkPhase();
    // Parsed with exceptions off, so a record that is not valid JSON does not abort the dump.
    l_out["record"] = ordered_json::parse(p_sim.record().toJson(), nullptr, false);

    const std::vector<Entity*>& l_entities = p_sim.entities();
    // The hunter and the cells refer to entities by their place in the list; this turns pointers
    // into those numbers.
    std::unordered_map<const Entity*, int> l_index;
    for (size_t i = 0; i < l_entities.size(); ++i) l_index.emplace(l_entities[i], static_cast<int>(i));
    Player* l_hunter = p_sim.hunter();
    // A null hunter, or one that is not in the list, is not found and is written as null.
    auto l_hunterIt = l_index.find(l_hunter);
    l_out["hunter"] = l_hunterIt != l_index.end() ? ordered_json(l_hunterIt->second) : ordered_json(nullptr);

    ordered_json l_list = ordered_json::array();
    for (size_t i = 0; i < l_entities.size(); ++i) l_list.push_back(entityDump(*l_entities[i], static_cast<int>(i)));
    l_out["entities"] = std::move(l_list);

    ordered_json l_cells = ordered_json::array();
    // Each row is the layer, the two cell coordinates and the entity index, with -1 for an entity
    // that a cell holds but the list does not. The loop relies on the layer constants being
    // consecutive.
    for (int l_layer = MapController::PHYSICS_LAYER; l_layer <= MapController::ENEMY_MISSILE_LAYER; ++l_layer)
        for (const auto& [l_cell, l_entity] : p_sim.cells(l_layer).entries()) {
            auto l_it = l_index.find(l_entity);
            l_cells.push_back({l_layer, l_cell.first, l_cell.second, l_it != l_index.end() ? l_it->second : -1});
        }
    l_out["cells"] = std::move(l_cells);
    l_out["sounds"] = p_sim.sounds();
    // Has to run before the warnings are read for its output to be in the dump.
    Log::summariseRepeats();
    l_out["log"] = p_sim.warnings();
    return l_out;
}

// Returns 2, with the reason on p_err, for a bad option, script or file. Once a level has been
// played it returns 0 whatever the outcome; a loss or a capped run is told in the dump.
int runSimCommand(const std::vector<std::string>& p_args, const fs::path& p_contentDir, std::ostream& p_out,
                  std::ostream& p_err) {
    std::optional<std::string> l_file;
    std::string l_script;
    bool l_trace = false;
    for (size_t i = 0; i < p_args.size(); ++i) {
        const std::string& l_arg = p_args[i];
        if (l_arg == "--moves") {
            if (i + 1 >= p_args.size()) {
                p_err << "cryptvigil sim: --moves needs a script\n" << USAGE << "\n";
                return 2;
            }
            // Repeated options add up: --moves LL --moves RU plays LLRU. The increment steps over
            // the script so that it is not taken for the level file.
            l_script += p_args[++i];
        } else if (l_arg == "--trace") {
            l_trace = true;
        } else if (l_arg.size() > 1 && l_arg[0] == '-') {
            p_err << "cryptvigil sim: unknown option " << l_arg << "\n" << USAGE << "\n";
            return 2;
        } else if (l_file) {
            p_err << "cryptvigil sim: one level file only\n" << USAGE << "\n";
            return 2;
        } else {
            // A lone "-" ends up here too, since the option test asks for more than one character.
            l_file = l_arg;
        }
    }
    if (!l_file) {
        p_err << USAGE << "\n";
        return 2;
    }

    std::string l_error;
    // Comes before the file is read, so a mistyped script is reported without loading a level.
    std::optional<std::string> l_letters = parseMoveScript(l_script, &l_error);
    if (!l_letters) {
        p_err << "cryptvigil sim: " << l_error << "\n";
        return 2;
    }
    std::optional<std::string> l_text = readFile(*l_file, &l_error);
    if (!l_text) {
        p_err << "cryptvigil sim: " << *l_file << ": " << l_error << "\n";
        return 2;
    }

    Simulation l_sim(p_contentDir);
    // The file name without its extension serves as the level name. l_error is still empty at this
    // point, so if it is empty after a failure, load gave no reason and the general text is used.
    if (!l_sim.load(*l_text, fs::path(*l_file).stem().string(), &l_error)) {
        p_err << "cryptvigil sim: " << *l_file << ": " << (l_error.empty() ? "cannot be decoded" : l_error) << "\n";
        return 2;
    }
    // The trace goes to the error stream so that the output holds nothing but the JSON.
    ScriptRunner l_runner(l_sim, l_trace ? &p_err : nullptr);
    // The result is not needed here: a run that hit the cap is dumped as well, with capped and
    // message added.
    l_runner.run(*l_letters);

    ordered_json l_dump = dumpSimulation(l_sim);
    l_dump["capped"] = l_runner.capped();
    if (l_runner.capped()) l_dump["message"] = l_runner.capMessage();
    p_out << l_dump.dump() << "\n";
    return 0;
}

} // namespace cv

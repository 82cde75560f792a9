#pragma once

#include "core/Math.h"
#include "map/Meta.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class Simulation;

// The letters of a move script with white space and commas taken out. nullopt (p_error says
// which letter where) when the script holds a letter that is no move.
std::optional<std::string> parseMoveScript(std::string_view p_script, std::string* p_error = nullptr);

// Plays a move script on a loaded simulation: each letter waits for the level to be ready for
// input, then is presented for one logic step; after the last one the level runs until it is ready
// again or has ended. The first wait that the frame cap ends stops the run.
class ScriptRunner {
public:
    // p_trace, when given, gets one line per turn and per letter that started none.
    explicit ScriptRunner(Simulation& p_sim, std::ostream* p_trace = nullptr);

    // False when the frame cap ended a wait.
    bool run(const std::string& p_letters);
    bool capped() const { return m_capped; }
    const std::string& capMessage() const { return m_capMessage; }

private:
    bool waitUntilReady(const std::string& p_what, bool p_throughLevelEnd = false);
    void frame();
    void press(size_t p_index, char p_letter);
    // Watches the state after every logic step to tell where turns begin and end.
    void observe(bool p_pressFrame, Vec2 p_hunterBefore);
    void traceTurnEnd(Vec2 p_hunterAt);
    Vec2 hunterPosition() const;

    Simulation& m_sim;
    std::ostream* m_trace;
    bool m_capped = false;
    std::string m_capMessage;
    int m_previousState = -1;
    bool m_inTurn = false;
    int m_turns = 0;
    std::string m_turnKind;
    char m_pressedLetter = 0;
};

// An entity's snapshot values, each in its own JSON type; grid positions as [x, y].
// p_clipName names an animation clip by its index.
nlohmann::ordered_json metaValuesJson(const MetaValues& p_values, const std::function<std::string(int)>& p_clipName);

// Everything the sim command prints about the level as it stands, as one JSON object (without the
// cap report).
nlohmann::ordered_json dumpSimulation(Simulation& p_sim);

// `cryptvigil sim LEVEL.json [--moves SCRIPT] [--trace]`. Returns the exit status: 0 after a run,
// 2 for bad arguments, a bad script or a level file that cannot be read or decoded.
int runSimCommand(const std::vector<std::string>& p_args, const std::filesystem::path& p_contentDir,
                  std::ostream& p_out, std::ostream& p_err);

} // namespace cv

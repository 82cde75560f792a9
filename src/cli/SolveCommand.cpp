/*
 * Turns the solve command's arguments into SolveOptions, runs the search on the level file's text
 * and reports the outcome. Arguments are checked in full before the file is read, and a bad
 * argument or level returns 2 before anything goes to p_out. After a search, p_out gets a readable
 * verdict, a state count and a last line of JSON, while progress and warnings go to p_err.
 * Warnings do not change the exit status.
 */
#include "cli/SolveCommand.h"

#include "cli/Solver.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace cv {

namespace {

constexpr const char* USAGE =
    "usage: cryptvigil solve LEVEL.json [--cross] [--max-states N] [--max-memory MB] [--threads N] [--one-stake] "
    "[--game-pace] [--progress] [--audit]";

bool readFile(const std::filesystem::path& p_path, std::string& p_text) {
    std::ifstream l_in(p_path, std::ios::binary);
    if (!l_in) return false;
    std::ostringstream l_buffer;
    l_buffer << l_in.rdbuf();
    p_text = l_buffer.str();
    // An empty file counts as read: inserting nothing marks l_buffer as failed, not l_in.
    return !l_in.bad();
}

bool parseCount(const std::string& p_text, long& p_value) {
    // Digits only, so signs, spaces and suffixes such as 5k are refused before stol sees them; 007
    // gives 7, and 0 fails the last test.
    if (p_text.empty() || p_text.size() > 12 || p_text.find_first_not_of("0123456789") != std::string::npos) return false;
    p_value = std::stol(p_text);
    return p_value > 0;
}

std::string seconds(double p_seconds) {
    std::ostringstream l_out;
    // Two decimals below ten seconds, one from there on: 3.14159 prints as 3.14 and 12.34 as 12.3.
    l_out << std::fixed << std::setprecision(p_seconds < 10.0 ? 2 : 1) << p_seconds;
    return l_out.str();
}

} // namespace

int runSolveCommand(const std::vector<std::string>& p_args, const std::filesystem::path& p_contentDir,
                    std::ostream& p_out, std::ostream& p_err) {
    SolveOptions l_options;
    l_options.contentDir = p_contentDir;
    std::string l_file;
    for (size_t i = 0; i < p_args.size(); ++i) {
        const std::string& l_arg = p_args[i];
        if (l_arg == "--cross") {
            l_options.cross = true;
        } else if (l_arg == "--one-stake") {
            l_options.oneStakeInFlight = true;
        } else if (l_arg == "--game-pace") {
            // Slower, but exact where a rule ends on an animation that advances once a frame.
            l_options.stepsPerFrame = 1;
        } else if (l_arg == "--audit") {
            l_options.audit = true;
        } else if (l_arg == "--progress") {
            // The search calls this on a worker thread with its mutex held, so lines from several
            // workers cannot mix. solve joins its workers before it returns, so p_err outlives the
            // calls.
            l_options.progress = [&p_err](const SolveProgress& p_progress) {
                p_err << "bound " << p_progress.bound << ": " << p_progress.explored << " states, "
                      << seconds(p_progress.seconds) << " s\n";
            };
        } else if (l_arg == "--max-states") {
            if (i + 1 >= p_args.size() || !parseCount(p_args[i + 1], l_options.maxStates)) {
                p_err << "cryptvigil solve: --max-states needs a positive whole number\n" << USAGE << "\n";
                return 2;
            }
            // Steps over the value, which would otherwise be read as the level file.
            ++i;
        } else if (l_arg == "--max-memory" || l_arg == "--threads") {
            long l_value = 0;
            if (i + 1 >= p_args.size() || !parseCount(p_args[i + 1], l_value) || (l_arg == "--threads" && l_value > 1024)) {
                p_err << "cryptvigil solve: " << l_arg << " needs a positive whole number\n" << USAGE << "\n";
                return 2;
            }
            if (l_arg == "--threads") l_options.threads = static_cast<int>(l_value);
            else l_options.maxMemoryMB = l_value;
            ++i;
        } else if (l_arg.rfind("--", 0) == 0 || !l_file.empty()) {
            // Catches unknown options and a second file. A single dash marks no option: -x is
            // taken as the level file.
            p_err << "cryptvigil solve: unexpected argument " << l_arg << "\n" << USAGE << "\n";
            return 2;
        } else {
            l_file = l_arg;
        }
    }
    if (l_file.empty()) {
        p_err << USAGE << "\n";
        return 2;
    }
    std::string l_text;
    if (!readFile(l_file, l_text)) {
        p_err << "cryptvigil solve: cannot read " << l_file << "\n";
        return 2;
    }

    SolveResult l_result = solve(l_text, l_options);
    if (!l_result.loaded) {
        p_err << "cryptvigil solve: cannot play " << l_file << ": " << l_result.error << "\n";
        return 2;
    }
    // 5000 states in 2 seconds give 2500; a time of zero gives 0 and no division.
    long l_rate = l_result.seconds > 0.0 ? std::lround(static_cast<double>(l_result.explored) / l_result.seconds) : 0;
    const std::string l_limit = l_result.memoryHit ? "the memory limit of " + std::to_string(l_result.maxMemoryMB) + " MB (--max-memory)"
                                                   : std::to_string(l_options.maxStates) + " states";
    // The order matters. The search sets limitHit for a memory stop too, so memoryHit is asked
    // first; a walled-off start leaves nothing to expand, which the last branch would report as a
    // full search.
    if (l_result.found) {
        p_out << "solution: " << l_result.script << "\n" << "length: " << l_result.script.size() << "\n";
        if (l_result.limitHit) p_out << "not proven shortest: the search stopped at " << l_limit << "\n";
    } else if (l_options.cross && !l_result.hasCross) {
        p_out << "no solution: the level has no cross\n";
    } else if (l_result.walledOff) {
        p_out << "no solution: stone walls shut the hunter off from the " << (l_options.cross ? "cross or the exit" : "exit") << "\n";
    } else if (l_result.memoryHit) {
        p_out << "no solution found before the search reached " << l_limit << "\n";
    } else if (l_result.limitHit) {
        p_out << "no solution within " << l_options.maxStates << " states\n";
    } else {
        p_out << "no solution: every reachable state explored\n";
    }
    // explored counts the distinct states recorded, the start included; those whose moves were all
    // tried are expanded in the JSON.
    p_out << "explored: " << l_result.explored << " states in " << seconds(l_result.seconds) << " s (" << l_rate
          << "/s)\n";
    if (l_result.unconfirmedWins > 0)
        p_err << "cryptvigil solve: warning: " << l_result.unconfirmedWins
              << " win(s) found by the search did not repeat when played from the start\n";
    if (l_result.lostStates > 0)
        p_err << "cryptvigil solve: warning: " << l_result.lostStates
              << " state(s) did not come back when their moves were replayed; the search may have missed a shorter way\n";
    if (l_result.auditMisses > 0)
        p_err << "cryptvigil solve: warning: " << l_result.auditMisses << " state(s) reached by undo differ from their moves played afresh\n";
    // At most five reports are kept, however many misses were counted, and each ends with its own
    // line break.
    for (const std::string& l_report : l_result.auditReports) p_err << l_report;

    // Thread count and memory limit come from l_result because solve fills in defaults on its own
    // copy of the options. nlohmann::json sorts the keys, so they print alphabetically and not in
    // this order.
    nlohmann::json l_json = {
        {"found", l_result.found},
        {"script", l_result.script},
        {"length", l_result.script.size()},
        {"cross", l_options.cross},
        {"oneStake", l_options.oneStakeInFlight},
        {"guided", l_result.guided},
        {"walledOff", l_result.walledOff},
        {"explored", l_result.explored},
        {"expanded", l_result.expanded},
        {"limitHit", l_result.limitHit},
        {"memoryHit", l_result.memoryHit},
        {"maxMemoryMB", l_result.maxMemoryMB},
        {"threads", l_result.threads},
        {"bytesPerState", std::lround(l_result.bytesPerState)},
        {"peakMemoryMB", l_result.peakMemoryMB},
        {"maxStates", l_options.maxStates},
        {"seconds", std::round(l_result.seconds * 1000.0) / 1000.0},
        {"statesPerSecond", l_rate},
        {"moves", l_result.movesRun},
        {"frames", l_result.framesRun},
        {"rebuilds", l_result.rebuilds},
        {"irregularMoves", l_result.irregularMoves},
        {"lostStates", l_result.lostStates},
        {"auditMisses", l_result.auditMisses},
        {"unconfirmedWins", l_result.unconfirmedWins},
    };
    p_out << l_json.dump() << "\n";
    // A script not proven shortest also gives 0.
    return l_result.found ? 0 : 1;
}

} // namespace cv

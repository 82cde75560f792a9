// How fast the level solver searches: a whole solve of a level of shipped size, the pace of the
// search machinery in states and moves per second, and the cost of telling one state from
// another.

#include "app/ContentFolder.h"
#include "cli/Simulation.h"
#include "cli/Solver.h"
#include "levels/Level.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string pictureLevel(const std::vector<std::string>& p_rows) {
    static const std::map<char, std::pair<int, std::string>> LEGEND = {
        {'#', {1, "WallMC"}}, {'H', {1, "LadderMC"}}, {'E', {1, "ExitMC"}},   {'+', {1, "CrossMC"}},
        {'P', {2, "PlayerMC"}}, {'W', {2, "WalkerMC"}}, {'w', {2, "WalkerMC%"}},
    };
    int l_height = static_cast<int>(p_rows.size());
    int l_width = static_cast<int>(p_rows[0].size());
    std::vector<std::string> l_layers(6);
    for (int l = 0; l < 6; ++l)
        for (int r = 0; r < l_height; ++r)
            for (int c = 0; c < l_width; ++c) {
                auto l_it = LEGEND.find(p_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
                bool l_here = l_it != LEGEND.end() && l_it->second.first == l;
                std::string& l_layer = l_layers[static_cast<size_t>(l)];
                l_layer += (l_layer.empty() ? "" : ",") + (l_here ? l_it->second.second : std::string("-"));
            }
    nlohmann::json l_file;
    l_file["level"] = {{"name", "bench"}, {"width", l_width}, {"height", l_height}};
    for (size_t l = 0; l < 6; ++l) l_file["layers"][std::string(cv::Level::LAYER_NAMES[l])] = l_layers[l];
    return l_file.dump();
}

// Twenty by fifteen: five floors joined by ladders, three vampires on patrol, the cross on the
// way. The shortest way up is 25 moves.
std::string towerLevel() {
    return pictureLevel({
        "####################",
        "#..................#",
        "#..E...........w...#",
        "#####H######H#######",
        "#....H......H......#",
        "#....H...W..H..+...#",
        "#H#######H#####H####",
        "#H.......H.....H...#",
        "#H...w...H.....H...#",
        "#####H########H#####",
        "#....H........H....#",
        "#....H..W.....H....#",
        "###H######H#####H###",
        "#P.H......H.....H..#",
        "####################",
    });
}

// The searches run on worker threads: the rates are against the wall clock (UseRealTime), not the
// benchmark thread's idle CPU.
void reportRates(benchmark::State& p_state, long p_explored, long p_moves) {
    p_state.counters["states/s"] = benchmark::Counter(static_cast<double>(p_explored), benchmark::Counter::kIsRate);
    p_state.counters["moves/s"] = benchmark::Counter(static_cast<double>(p_moves), benchmark::Counter::kIsRate);
    p_state.counters["states"] = benchmark::Counter(static_cast<double>(p_explored), benchmark::Counter::kAvgIterations);
}

// A whole search to the shortest script, toward the exit.
void BM_SolveTower(benchmark::State& p_state) {
    const std::string l_level = towerLevel();
    long l_explored = 0, l_moves = 0;
    for (auto _ : p_state) {
        cv::SolveResult l_result = cv::solve(l_level);
        if (!l_result.found) p_state.SkipWithError("the tower has no solution");
        l_explored += l_result.explored;
        l_moves += l_result.movesRun;
    }
    reportRates(p_state, l_explored, l_moves);
}
BENCHMARK(BM_SolveTower)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pace of the search itself: every script in order of length, throws included, so stakes in
// flight and pegs in the walls multiply the states as on the shipped levels; range(1) logic
// steps per frame (one is the simulator's own pace).
void BM_ExploreTowerInOrderOfLength(benchmark::State& p_state) {
    const std::string l_level = towerLevel();
    cv::SolveOptions l_options;
    l_options.towardExit = false;
    l_options.maxStates = p_state.range(0);
    l_options.stepsPerFrame = static_cast<int>(p_state.range(1));
    long l_explored = 0, l_moves = 0;
    for (auto _ : p_state) {
        cv::SolveResult l_result = cv::solve(l_level, l_options);
        l_explored += l_result.explored;
        l_moves += l_result.movesRun;
    }
    reportRates(p_state, l_explored, l_moves);
}
BENCHMARK(BM_ExploreTowerInOrderOfLength)
    ->Args({5000, cv::SolveOptions::MAX_STEPS_PER_FRAME})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::string shippedLevel(const std::string& p_name) {
    std::ifstream l_in(cv::contentFolder() / "levels" / (p_name + ".json"), std::ios::binary);
    std::ostringstream l_text;
    l_text << l_in.rdbuf();
    return l_text.str();
}

// Every shipped level in play order, from the catalogue.
std::vector<std::string> shippedLevels() {
    std::ifstream l_in(cv::contentFolder() / "levels" / "levels.txt");
    std::vector<std::string> l_names;
    for (std::string l_line; std::getline(l_in, l_line);) {
        if (l_line.empty() || l_line[0] == '#' || l_line.size() < 5) continue;
        l_names.push_back(l_line.substr(0, l_line.size() - 5)); // without ".json"
    }
    return l_names;
}

// The one-core pace before the search mode, in states a second, by level.
const std::map<int, double> ORIGINAL_STATES_PER_SECOND = {{3, 2200.0}, {4, 2700.0}, {7, 4700.0}};

// Goal: one core at ten times the states per second of the search before its search mode. The
// first range(1) states of a full search of shipped level range(0), on one thread; "vs original"
// is the factor reached. On a busy machine the search waits for a core much of the time, so the
// same is given per second of the process's CPU time too ("states/CPU s", "vs original (CPU)").
void BM_OneCoreShipped(benchmark::State& p_state) {
    const int l_index = static_cast<int>(p_state.range(0));
    const std::string l_level = shippedLevel(shippedLevels().at(static_cast<size_t>(l_index)));
    cv::SolveOptions l_options;
    l_options.threads = 1;
    l_options.maxStates = p_state.range(1);
    long l_explored = 0, l_moves = 0;
    double l_seconds = 0.0, l_cpuSeconds = 0.0;
    for (auto _ : p_state) {
        const std::clock_t l_cpuStart = std::clock();
        cv::SolveResult l_result = cv::solve(l_level, l_options);
        l_cpuSeconds += static_cast<double>(std::clock() - l_cpuStart) / CLOCKS_PER_SEC;
        l_explored += l_result.explored;
        l_moves += l_result.movesRun;
        l_seconds += l_result.seconds;
    }
    reportRates(p_state, l_explored, l_moves);
    const double l_original = ORIGINAL_STATES_PER_SECOND.at(l_index);
    if (l_seconds > 0.0) p_state.counters["vs original"] = static_cast<double>(l_explored) / l_seconds / l_original;
    if (l_cpuSeconds > 0.0) {
        p_state.counters["states/CPU s"] = static_cast<double>(l_explored) / l_cpuSeconds;
        p_state.counters["vs original (CPU)"] = static_cast<double>(l_explored) / l_cpuSeconds / l_original;
    }
}
BENCHMARK(BM_OneCoreShipped)
    ->Args({3, 20000})
    ->Args({4, 20000})
    ->Args({7, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Goal: every shipped level, to the exit and with the cross, full searches on every core, in 60 s
// all told, no search above 300 MB, at most 150 bytes a stored state. range(0) threads (0: every
// core; registered at four, the most a search may take on a shared machine); each search stops at
// three million states, and "unsolved" counts the searches that found nothing within them.
void BM_AllShippedOnEveryCore(benchmark::State& p_state) {
    double l_worstBytes = 0.0, l_worstMB = 0.0;
    long l_explored = 0, l_moves = 0, l_unsolved = 0;
    for (auto _ : p_state) {
        for (const std::string& l_name : shippedLevels()) {
            const std::string l_level = shippedLevel(l_name);
            for (bool l_cross : {false, true}) {
                cv::SolveOptions l_options;
                l_options.cross = l_cross;
                l_options.threads = static_cast<int>(p_state.range(0));
                l_options.maxStates = 3'000'000;
                cv::SolveResult l_result = cv::solve(l_level, l_options);
                if (!l_result.found) ++l_unsolved;
                l_explored += l_result.explored;
                l_moves += l_result.movesRun;
                l_worstBytes = std::max(l_worstBytes, l_result.bytesPerState);
                l_worstMB = std::max(l_worstMB, static_cast<double>(l_result.peakMemoryMB));
            }
        }
    }
    reportRates(p_state, l_explored, l_moves);
    p_state.counters["bytes/state"] = l_worstBytes;
    p_state.counters["peak MB"] = l_worstMB;
    p_state.counters["unsolved"] = static_cast<double>(l_unsolved);
}
BENCHMARK(BM_AllShippedOnEveryCore)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Goal: at most 150 bytes a stored state, on the largest shipped search that stays quick.
void BM_BytesPerState(benchmark::State& p_state) {
    const std::string l_level = shippedLevel("07_statue_garden");
    cv::SolveOptions l_options;
    l_options.maxStates = 100'000;
    l_options.threads = 4;
    double l_bytes = 0.0;
    for (auto _ : p_state) l_bytes = cv::solve(l_level, l_options).bytesPerState;
    p_state.counters["bytes/state"] = l_bytes;
}
BENCHMARK(BM_BytesPerState)->Unit(benchmark::kMillisecond)->Iterations(1);

// One state's hash: every entity's snapshot of the tower, about 300 of them.
void BM_StateHash(benchmark::State& p_state) {
    cv::Simulation l_sim(cv::contentFolder());
    if (!l_sim.load(towerLevel(), "bench") || !l_sim.runUntilSettled()) {
        p_state.SkipWithError("the tower does not load");
        return;
    }
    size_t l_built = l_sim.entities().size();
    for (auto _ : p_state) benchmark::DoNotOptimize(cv::stateHash(l_sim, true, l_built));
    p_state.counters["entities"] = static_cast<double>(l_built);
}
BENCHMARK(BM_StateHash)->Unit(benchmark::kMicrosecond);

} // namespace

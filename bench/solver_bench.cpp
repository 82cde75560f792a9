// How fast the level solver searches: a whole solve of a level of shipped size, the pace of the
// search machinery in states and moves per second, and the cost of telling one state from
// another.

#include "app/ContentFolder.h"
#include "cli/Simulation.h"
#include "cli/Solver.h"
#include "levels/Level.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <map>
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
BENCHMARK(BM_SolveTower)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ExploreTowerInOrderOfLength)->Args({5000, cv::SolveOptions::MAX_STEPS_PER_FRAME})->Args({5000, 1})->Unit(benchmark::kMillisecond);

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

// The largest level the game takes, full to the brim: a lamp behind every cell, floors of wall
// under every other row, a vampire pen every six cells. Building it must take under a second and
// a logic step must stay far below the 0.04 s of game time it stands for.

#include "cli/Simulation.h"
#include "levels/Level.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr int WIDTH = cv::Level::MAX_SIDE;
constexpr int HEIGHT = cv::Level::MAX_CELLS / WIDTH;

std::string fullLevel() {
    std::string l_background, l_tiles, l_entities;
    for (int r = 0; r < HEIGHT; ++r) {
        const int l_y = HEIGHT - r;
        for (int c = 0; c < WIDTH; ++c) {
            const char* l_separator = r == 0 && c == 0 ? "" : ",";
            const bool l_floor = l_y % 2 == 1;
            const bool l_penWall = !l_floor && c % 6 == 0;
            l_background += l_separator + std::string("BgLampMC");
            l_tiles += l_separator + std::string(l_floor || l_penWall ? "WallMC" : "-");
            std::string l_entity = "-";
            if (!l_floor && c % 6 == 3) l_entity = l_y == 2 ? "PlayerMC" : "WalkerMC";
            if (l_y == 2 && c >= 6) l_entity = "-";
            l_entities += l_separator + l_entity;
        }
    }
    nlohmann::json l_file;
    l_file["level"] = {{"name", "size limit"}, {"width", WIDTH}, {"height", HEIGHT}};
    l_file["layers"] = {{"background", l_background}, {"tile", l_tiles}, {"entity", l_entities}};
    return l_file.dump();
}

void BM_BuildLevelAtTheSizeLimit(benchmark::State& p_state) {
    const std::string l_level = fullLevel();
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    for (auto _ : p_state) {
        if (!l_sim.load(l_level, "bench")) p_state.SkipWithError("level not built");
        benchmark::DoNotOptimize(l_sim.entities().size());
    }
    p_state.counters["cells"] = WIDTH * HEIGHT;
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
}
BENCHMARK(BM_BuildLevelAtTheSizeLimit)->Unit(benchmark::kMillisecond)->Iterations(5);

// One logic step of a turn in which every vampire on the level walks.
void BM_LogicStepAtTheSizeLimit(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    if (!l_sim.load(fullLevel(), "bench") || !l_sim.runUntilSettled()) {
        p_state.SkipWithError("level not ready");
        return;
    }
    long l_steps = 0;
    char l_next = 'R';
    for (auto _ : p_state) {
        if (l_sim.settled()) {
            l_sim.press(l_next);
            l_next = l_next == 'R' ? 'L' : 'R';
        } else {
            l_sim.frame();
        }
        ++l_steps;
    }
    p_state.counters["steps"] = static_cast<double>(l_steps);
}
BENCHMARK(BM_LogicStepAtTheSizeLimit)->Unit(benchmark::kMillisecond)->Iterations(140);

} // namespace

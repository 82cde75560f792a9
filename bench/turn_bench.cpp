// How long the turn engine takes on a busy level: one whole turn, and an undo point taken and
// restored.

#include "cli/Simulation.h"
#include "entities/Player.h"
#include "map/MapController.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 40;
constexpr int HEIGHT = 12;
// Reloads keep the undo stack (a snapshot of every entity per move) from growing without end.
constexpr int TURNS_PER_LOAD = 200;

// Floors of stone, rows of vampire pens, a row of ladders and water, and a short corridor where
// the hunter walks to and fro.
std::string busyLevel() {
    std::vector<std::string> l_tile(HEIGHT, std::string(WIDTH, '-'));
    std::vector<std::string> l_entity(HEIGHT, std::string(WIDTH, '-'));
    auto l_row = [](int p_y) { return HEIGHT - p_y; };
    for (int l_y : {1, 3, 5, 7, 9, 11, 12}) l_tile[static_cast<size_t>(l_row(l_y))] = std::string(WIDTH, '#');
    for (int l_y : {2, 4, 6, 10}) {
        for (int l_x = 0; l_x < WIDTH; ++l_x) {
            int l_inPen = l_x % 5;
            if (l_inPen == 0 || l_inPen == 4) l_tile[static_cast<size_t>(l_row(l_y))][static_cast<size_t>(l_x)] = '#';
            else if (l_inPen != 2) l_entity[static_cast<size_t>(l_row(l_y))][static_cast<size_t>(l_x)] = 'W';
        }
    }
    for (int l_x = 0; l_x < WIDTH; ++l_x)
        l_tile[static_cast<size_t>(l_row(8))][static_cast<size_t>(l_x)] = l_x % 2 ? '~' : 'H';
    // The corridor: the first pen of the bottom row holds the hunter instead of vampires.
    l_entity[static_cast<size_t>(l_row(2))].replace(0, 5, "-P---");

    auto l_id = [](char p_c) -> std::string {
        switch (p_c) {
        case '#': return "WallMC";
        case 'H': return "LadderMC";
        case '~': return "WaterMC";
        case 'W': return "WalkerMC";
        case 'P': return "PlayerMC";
        default: return "-";
        }
    };
    nlohmann::json l_file;
    l_file["level"] = {{"name", "bench"}, {"width", WIDTH}, {"height", HEIGHT}};
    std::string l_tiles, l_entities;
    for (int r = 0; r < HEIGHT; ++r)
        for (int c = 0; c < WIDTH; ++c) {
            l_tiles += (l_tiles.empty() ? "" : ",") + l_id(l_tile[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            l_entities += (l_entities.empty() ? "" : ",") + l_id(l_entity[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        }
    l_file["layers"] = {{"tile", l_tiles}, {"entity", l_entities}};
    return l_file.dump();
}

void load(cv::Simulation& p_sim, benchmark::State& p_state) {
    if (!p_sim.load(busyLevel(), "bench") || !p_sim.runUntilSettled()) p_state.SkipWithError("the level did not load");
}

// The hunter must really walk, or the turns measured would be refused inputs.
bool walks(cv::Simulation& p_sim) {
    float l_from = p_sim.hunter()->position.x;
    p_sim.press('R');
    p_sim.runUntilSettled();
    bool l_moved = p_sim.hunter()->position.x == l_from + 1 && p_sim.hunter()->active;
    p_sim.press('L');
    p_sim.runUntilSettled();
    return l_moved && p_sim.hunter()->position.x == l_from;
}

void BM_WholeTurn(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state);
    if (!walks(l_sim)) p_state.SkipWithError("the hunter does not walk");
    load(l_sim, p_state);
    const std::string WALK = "RRLL";
    long l_turn = 0;
    for (auto _ : p_state) {
        l_sim.press(WALK[static_cast<size_t>(l_turn % 4)]);
        l_sim.runUntilSettled();
        if (++l_turn % TURNS_PER_LOAD == 0) {
            p_state.PauseTiming();
            load(l_sim, p_state);
            p_state.ResumeTiming();
        }
    }
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
    p_state.counters["logicSteps/turn"] = 7;
}
BENCHMARK(BM_WholeTurn)->Unit(benchmark::kMicrosecond);

void BM_UndoPointAndUndo(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state);
    cv::MapController& l_map = l_sim.map();
    for (auto _ : p_state) {
        l_map.createUndoPoint();
        l_map.undo();
        // Let the undo ghosts fade and go, outside the measurement.
        p_state.PauseTiming();
        l_sim.frames(16);
        p_state.ResumeTiming();
    }
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
}
BENCHMARK(BM_UndoPointAndUndo)->Unit(benchmark::kMicrosecond);

} // namespace

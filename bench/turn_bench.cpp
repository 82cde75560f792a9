// What the turn engine costs: a whole turn and an idle step on a busy level (and on one sixteen
// times its size), an undo point against a plain copy of the same snapshot bytes, the game's undo
// on a shipped level with its ghosts, and the heap an undo point keeps per move.

#include "cli/Simulation.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Heap blocks taken by operator new in this process: the allocation counters of the benchmarks.
// The library's operator delete frees with free(), which matches.
std::atomic<long> g_allocations{0};
} // namespace

[[gnu::noinline]] void* operator new(std::size_t p_size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* l_block = std::malloc(p_size ? p_size : 1)) return l_block;
    throw std::bad_alloc();
}

namespace {

long allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Reloads keep the undo stack from growing without end.
constexpr int TURNS_PER_LOAD = 200;
// Points that change nothing keep a few bytes each.
constexpr int POINTS_PER_LOAD = 20000;
const std::string LEVEL_3 = "03_crate_drop.json";

std::string shippedLevel(const std::string& p_name) {
    std::ifstream l_in(std::string(CRYPTVIGIL_CONTENT_DIR) + "/levels/" + p_name, std::ios::binary);
    std::ostringstream l_text;
    l_text << l_in.rdbuf();
    return l_text.str();
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

// Floors of stone, rows of vampire pens, a row of ladders and water, and a short corridor where
// the hunter walks to and fro. Larger levels put p_scale such blocks in a square (4 by 4 for 16),
// as the level size limit allows no longer rows. With p_moversEverywhere false only the first block
// has vampires and water (whose tiles animate); the others are walls and ladders that never change.
std::string busyLevel(int p_scale = 1, bool p_moversEverywhere = true) {
    int l_across = 1;
    while ((l_across + 1) * (l_across + 1) <= p_scale) ++l_across;
    const int BLOCK_HEIGHT = 12;
    const int WIDTH = 40 * l_across;
    const int HEIGHT = BLOCK_HEIGHT * ((p_scale + l_across - 1) / l_across);
    std::vector<std::string> l_tile(HEIGHT, std::string(WIDTH, '-'));
    std::vector<std::string> l_entity(HEIGHT, std::string(WIDTH, '-'));
    auto l_row = [HEIGHT](int p_y) { return static_cast<size_t>(HEIGHT - p_y); };
    for (int l_block = 0; l_block * BLOCK_HEIGHT < HEIGHT; ++l_block) {
        const int BOTTOM = l_block * BLOCK_HEIGHT;
        auto l_movers = [&](int p_x) { return p_moversEverywhere || (l_block == 0 && p_x < 40); };
        for (int l_y : {1, 3, 5, 7, 9, 11, 12}) l_tile[l_row(BOTTOM + l_y)] = std::string(WIDTH, '#');
        for (int l_y : {2, 4, 6, 10}) {
            for (int l_x = 0; l_x < WIDTH; ++l_x) {
                int l_inPen = l_x % 5;
                if (l_inPen == 0 || l_inPen == 4) l_tile[l_row(BOTTOM + l_y)][static_cast<size_t>(l_x)] = '#';
                else if (l_inPen != 2 && l_movers(l_x)) l_entity[l_row(BOTTOM + l_y)][static_cast<size_t>(l_x)] = 'W';
            }
        }
        for (int l_x = 0; l_x < WIDTH; ++l_x)
            l_tile[l_row(BOTTOM + 8)][static_cast<size_t>(l_x)] = l_x % 2 && l_movers(l_x) ? '~' : 'H';
    }
    // The corridor: the first pen of the bottom row holds the hunter instead of vampires.
    l_entity[l_row(2)].replace(0, 5, "-P---");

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

void load(cv::Simulation& p_sim, benchmark::State& p_state, int p_scale = 1, bool p_moversEverywhere = true) {
    if (!p_sim.load(busyLevel(p_scale, p_moversEverywhere), "bench") || !p_sim.runUntilSettled())
        p_state.SkipWithError("the level did not load");
}

void loadShipped(cv::Simulation& p_sim, benchmark::State& p_state, const std::string& p_name) {
    if (!p_sim.load(shippedLevel(p_name), p_name) || !p_sim.runUntilSettled())
        p_state.SkipWithError("the level did not load");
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
    const int SCALE = static_cast<int>(p_state.range(0));
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state, SCALE);
    if (!walks(l_sim)) p_state.SkipWithError("the hunter does not walk");
    load(l_sim, p_state, SCALE);
    const std::string WALK = "RRLL";
    long l_turn = 0;
    long l_allocations = 0;
    for (auto _ : p_state) {
        long l_before = allocations();
        l_sim.press(WALK[static_cast<size_t>(l_turn % 4)]);
        l_sim.runUntilSettled();
        l_allocations += allocations() - l_before;
        if (++l_turn % TURNS_PER_LOAD == 0) {
            p_state.PauseTiming();
            load(l_sim, p_state, SCALE);
            p_state.ResumeTiming();
        }
    }
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
    p_state.counters["logicSteps/turn"] = 7;
    // Each turn makes an undo point and its sounds; nothing per entity.
    p_state.counters["allocs/turn"] = static_cast<double>(l_allocations) / static_cast<double>(p_state.iterations());
}
BENCHMARK(BM_WholeTurn)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// One logic step with nothing to do: what standing still costs, by level size.
void BM_IdleStep(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state, static_cast<int>(p_state.range(0)));
    l_sim.frames(100); // past the first frames, where the animations start
    long l_before = allocations();
    for (auto _ : p_state) l_sim.frame();
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
    p_state.counters["allocs/step"] = static_cast<double>(allocations() - l_before) / static_cast<double>(p_state.iterations());
}
BENCHMARK(BM_IdleStep)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// The same with the movers of one block (62 vampires, 20 water tiles, the hunter) and more and
// more walls and ladders: what entities that cannot change cost a step, by level size.
void BM_IdleStepGrowingTerrain(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state, static_cast<int>(p_state.range(0)), false);
    l_sim.frames(100);
    long l_before = allocations();
    for (auto _ : p_state) l_sim.frame();
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
    p_state.counters["allocs/step"] = static_cast<double>(allocations() - l_before) / static_cast<double>(p_state.iterations());
}
BENCHMARK(BM_IdleStepGrowingTerrain)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// An undo point alone, beside a copy of as many bytes as one entity's snapshot times the entities.
void BM_UndoPoint(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state);
    int l_points = 0;
    for (auto _ : p_state) {
        // A reload makes a new map.
        l_sim.map().createUndoPoint();
        if (++l_points % POINTS_PER_LOAD == 0) {
            p_state.PauseTiming();
            load(l_sim, p_state);
            p_state.ResumeTiming();
        }
    }
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
    p_state.counters["snapshotBytes"] = static_cast<double>(l_sim.entities().size() * sizeof(cv::Meta));
}
BENCHMARK(BM_UndoPoint)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfSnapshotBytes(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    load(l_sim, p_state);
    std::vector<char> l_from(l_sim.entities().size() * sizeof(cv::Meta), 1);
    std::vector<char> l_to(l_from.size());
    for (auto _ : p_state) {
        std::memcpy(l_to.data(), l_from.data(), l_from.size());
        benchmark::DoNotOptimize(l_to.data());
        benchmark::ClobberMemory();
    }
    p_state.counters["bytes"] = static_cast<double>(l_from.size());
}
BENCHMARK(BM_MemcpyOfSnapshotBytes)->Unit(benchmark::kMicrosecond);

// The game's undo after a move on level 3, every visible entity leaving its ghost; then the frames
// in which the ghosts fade and go, beside as many frames without an undo.
void BM_GameUndoLevel3(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    loadShipped(l_sim, p_state, LEVEL_3);
    for (auto _ : p_state) {
        p_state.PauseTiming();
        l_sim.map().createUndoPoint();
        p_state.ResumeTiming();
        l_sim.controller().undo(false);
        p_state.PauseTiming();
        l_sim.frames(20);
        p_state.ResumeTiming();
    }
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
}
BENCHMARK(BM_GameUndoLevel3)->Unit(benchmark::kMicrosecond);

void BM_FramesAfterUndoLevel3(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    loadShipped(l_sim, p_state, LEVEL_3);
    bool l_undo = p_state.range(0) != 0;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        l_sim.map().createUndoPoint();
        if (l_undo) l_sim.controller().undo(false);
        p_state.ResumeTiming();
        l_sim.frames(20);
    }
}
BENCHMARK(BM_FramesAfterUndoLevel3)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A turn in which the hunter throws a stake, after p_state.range(0) stakes spent against the
// wall: what a spent stake still costs each later turn and undo point.
void BM_ThrowAfterSpentStakes(benchmark::State& p_state) {
    cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    loadShipped(l_sim, p_state, "00_gaslight_lane.json");
    for (long i = 0; i < p_state.range(0); ++i) {
        l_sim.press('T');
        l_sim.runUntilSettled();
    }
    for (auto _ : p_state) {
        l_sim.press('T');
        l_sim.runUntilSettled();
    }
    p_state.counters["entities"] = static_cast<double>(l_sim.entities().size());
    p_state.counters["historyBytes"] = static_cast<double>(l_sim.map().undoHistory().bytes());
}
BENCHMARK(BM_ThrowAfterSpentStakes)->ArgName("spent")->Arg(0)->Arg(3000)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The heap that stays taken per move: random letters on level 3, undo and revive among them. A
// first play, not counted, fills the content caches, so the figure is the same whatever ran before.
void BM_HeapPerMoveLevel3(benchmark::State& p_state) {
    const std::string LETTERS = "LLRRUDTZV";
    auto l_play = [&](bool p_measure) {
        cv::Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
        loadShipped(l_sim, p_state, LEVEL_3);
        std::mt19937 l_random(3);
        l_sim.frames(50);
        std::size_t l_before = heapInUse();
        int l_pointsBefore = l_sim.undoPoints();
        for (int i = 0; i < 2000; ++i) {
            l_sim.press(LETTERS[l_random() % LETTERS.size()]);
            l_sim.runUntilSettled();
        }
        l_sim.frames(50);
        if (!p_measure) return;
        int l_points = l_sim.undoPoints() - l_pointsBefore;
        double l_grown = static_cast<double>(heapInUse()) - static_cast<double>(l_before);
        p_state.counters["undoPoints"] = l_points;
        p_state.counters["bytes/point"] = l_points > 0 ? l_grown / l_points : 0.0;
        // The history's own share: the rest is what the moves made (stakes and their sprites).
        p_state.counters["historyBytes/point"] =
            l_points > 0 ? static_cast<double>(l_sim.map().undoHistory().bytes()) / l_sim.undoPoints() : 0.0;
    };
    l_play(false);
    for (auto _ : p_state) l_play(true);
}
BENCHMARK(BM_HeapPerMoveLevel3)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// Random letters, undo and revive among them, on every shipped level: the undo history stays small
// per point and bounded, and undoing every point gives back the level as it started, byte for byte
// in the simulator's dump. CRYPTVIGIL_SOAK_LETTERS sets the letters per level (the long run
// takes 100000).

#include "cli/SimCommand.h"
#include "cli/Simulation.h"
#include "game/GameController.h"
#include "map/MapController.h"

#include "ShippedLevelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cv::test {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT_DIR = CRYPTVIGIL_CONTENT_DIR;
constexpr int DEFAULT_LETTERS = 1500;
// What one point may keep on average, and the most the history may hold at all.
constexpr double BYTES_PER_POINT = 2048;
constexpr std::size_t BYTE_LIMIT = UndoHistory::DEFAULT_BYTE_LIMIT;

int lettersPerLevel() {
    const char* l_env = std::getenv("CRYPTVIGIL_SOAK_LETTERS");
    int l_letters = l_env ? std::atoi(l_env) : 0;
    return l_letters > 0 ? l_letters : DEFAULT_LETTERS;
}

// The level as it stands; what happened on the way (sounds, log, counters) is left out.
nlohmann::json levelState(Simulation& p_sim) {
    nlohmann::json l_dump = dumpSimulation(p_sim);
    for (const char* l_history : {"sounds", "log", "record", "complete", "failed", "state"}) l_dump.erase(l_history);
    // A skeleton's lost head is not undone, and a headless one stays off the map: its cell and
    // its head are the one thing undo leaves changed on purpose.
    std::set<int> l_skeletons;
    for (auto& l_entity : l_dump["entities"])
        if (l_entity.value("class", "") == "Skeleton") {
            l_skeletons.insert(l_entity.value("index", -1));
            l_entity["values"].erase("head");
            l_entity["values"].erase("deadCount");
        }
    nlohmann::json& l_cells = l_dump["cells"];
    for (auto l_it = l_cells.begin(); l_it != l_cells.end();)
        l_it = l_skeletons.count((*l_it)[3].get<int>()) ? l_cells.erase(l_it) : l_it + 1;
    return l_dump;
}

// The first few differences, not two whole dumps.
std::string difference(const nlohmann::json& p_from, const nlohmann::json& p_to) {
    nlohmann::json l_patch = nlohmann::json::array();
    for (const auto& l_op : nlohmann::json::diff(p_from, p_to))
        if (l_op["path"].get<std::string>().rfind("/cells", 0) != 0) l_patch.push_back(l_op);
    if (l_patch.size() > 6) l_patch.erase(l_patch.begin() + 6, l_patch.end());
    return l_patch.dump();
}

void undoEverything(Simulation& p_sim) {
    if (p_sim.failed()) p_sim.press('V');
    while (p_sim.undoPoints() > 0) {
        p_sim.controller().undo(false);
        p_sim.frames(4);
    }
    p_sim.frames(30);
}

class UndoSoak : public ::testing::TestWithParam<std::string> {};

TEST_P(UndoSoak, RandomLettersThenUndoEverythingGivesBackTheStart) {
    const std::string LETTERS = "LRUDTZV";
    std::string l_text = readText(CONTENT_DIR / "levels" / GetParam());
    Simulation l_sim(CONTENT_DIR);
    std::mt19937 l_random(7);
    int l_left = lettersPerLevel();
    int l_compared = 0;
    while (l_left > 0) {
        ASSERT_TRUE(l_sim.load(l_text, GetParam()));
        ASSERT_TRUE(l_sim.runUntilSettled());
        // The start as undo gives it back: the first undo puts the cross and the switches into
        // the physics layer, which construction keeps them out of.
        for (char l_move : std::string("RLUD")) {
            if (l_sim.undoPoints() > 0) break;
            l_sim.press(l_move);
            l_sim.runUntilSettled();
        }
        ASSERT_GT(l_sim.undoPoints(), 0) << "the hunter cannot move at all";
        undoEverything(l_sim);
        const nlohmann::json l_start = levelState(l_sim);
        std::size_t l_peakBytes = 0;
        int l_peakPoints = 0;
        // A completed level takes no more moves: it is undone and played again from the start.
        for (; l_left > 0 && !l_sim.completed(); --l_left) {
            l_sim.press(l_sim.failed() ? 'V' : LETTERS[l_random() % LETTERS.size()]);
            l_sim.runUntilSettled();
            const UndoHistory& l_history = l_sim.map().undoHistory();
            l_peakBytes = std::max(l_peakBytes, l_history.bytes());
            l_peakPoints = std::max(l_peakPoints, static_cast<int>(l_history.size()));
        }
        EXPECT_LE(l_peakBytes, BYTE_LIMIT);
        if (l_peakPoints > 100) {
            EXPECT_LE(static_cast<double>(l_peakBytes) / l_peakPoints, BYTES_PER_POINT) << l_peakPoints << " points";
        }
        bool l_dropped = !l_sim.warnings().empty() &&
                         std::any_of(l_sim.warnings().begin(), l_sim.warnings().end(),
                                     [](const std::string& p_line) { return p_line.find("undo history is full") != std::string::npos; });
        undoEverything(l_sim);
        nlohmann::json l_end = levelState(l_sim);
        // A completed level has gone on to its ending, which undo does not take back.
        if (!l_dropped && !l_sim.completed()) {
            EXPECT_TRUE(l_end == l_start) << difference(l_start, l_end);
        }
        l_compared += l_sim.completed() ? 0 : 1;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(l_compared, 0) << "every run ended in a completed level";
}

INSTANTIATE_TEST_SUITE_P(Levels, UndoSoak, ::testing::ValuesIn(listedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& p_info) { return levelTestName(p_info.param); });

} // namespace
} // namespace cv::test

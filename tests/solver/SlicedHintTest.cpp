// The hint searched a slice at a time (the browser's) gives the hint the whole search gives.

#include "solver/SolverLevels.h"

#include "app/ContentFolder.h"
#include "cli/Hint.h"
#include "cli/SlicedHintWorker.h"

#include "ShippedLevelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cv::test {
namespace {

namespace fs = std::filesystem;

HintOptions untimed() {
    HintOptions l_options;
    l_options.maxSeconds = 0.0;
    l_options.maxMemoryMB = 8192;
    return l_options;
}

// Slices of no time at all: one state each, the most a search can be cut up.
Hint inSlices(const std::string& p_level, const std::string& p_moves, const HintOptions& p_options, int* p_slices) {
    HintInSlices l_search(p_level, p_moves, p_options);
    *p_slices = 1;
    while (!l_search.step(0.0)) ++*p_slices;
    return l_search.hint();
}

void expectSameHint(const Hint& p_sliced, const Hint& p_whole) {
    EXPECT_EQ(p_sliced.move, p_whole.move);
    EXPECT_EQ(p_sliced.script, p_whole.script);
    EXPECT_EQ(p_sliced.forCross, p_whole.forCross);
    EXPECT_EQ(p_sliced.gaveUp, p_whole.gaveUp);
    EXPECT_EQ(p_sliced.note, p_whole.note);
}

struct ShippedState {
    const char* level;
    const char* moves;
};

class SlicedHintOnShippedLevels : public ::testing::TestWithParam<ShippedState> {};

TEST_P(SlicedHintOnShippedLevels, GivesTheWholeSearchsHint) {
    const std::string l_level = readText(contentFolder() / "levels" / (std::string(GetParam().level) + ".json"));
    int l_slices = 0;
    Hint l_sliced = inSlices(l_level, GetParam().moves, untimed(), &l_slices);
    HintOptions l_one = untimed();
    l_one.threads = 1;
    expectSameHint(l_sliced, findHint(l_level, GetParam().moves, l_one));
    // The desktop searches on every core, and gives the same move.
    EXPECT_EQ(l_sliced.move, findHint(l_level, GetParam().moves, untimed()).move);
    EXPECT_NE(l_sliced.move, 0) << l_sliced.note;
    EXPECT_GT(l_slices, 10) << "the search was not cut up";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SlicedHintOnShippedLevels,
                         ::testing::Values(ShippedState{"02_first_stake", ""}, ShippedState{"03_crate_drop", "RR"},
                                           ShippedState{"06_the_watcher", ""}),
                         [](const auto& p_info) { return std::string(p_info.param.level).substr(3); });

TEST(SlicedHint, SaysWhatTheWholeSearchSaysWithoutAMove) {
    struct Case {
        std::string level;
        std::string moves;
        long maxStates;
    };
    const std::vector<Case> l_cases = {
        // Walled in by his own crate on the ladder.
        {pictureLevel({"#######", "#E....#", "####H##", "#P.CH##", "#######"}), "RR", 600'000},
        // Past the state cap at once.
        {pictureLevel({"##########", "#+.P...E.#", "##########"}), "", 3},
        // Moves that do not leave him in the level.
        {pictureLevel({"#####", "#P.E#", "#####"}), "RRRR", 600'000},
    };
    for (const Case& l_case : l_cases) {
        HintOptions l_options = untimed();
        l_options.maxStates = l_case.maxStates;
        l_options.threads = 1;
        int l_slices = 0;
        expectSameHint(inSlices(l_case.level, l_case.moves, l_options, &l_slices), findHint(l_case.level, l_case.moves, l_options));
    }
}

TEST(SlicedHint, GivesUpAtItsTimeCapAsTheWholeSearchDoes) {
    HintOptions l_options;
    l_options.maxSeconds = 1e-9;
    l_options.threads = 1;
    const std::string l_level = readText(contentFolder() / "levels" / "07_statue_garden.json");
    int l_slices = 0;
    Hint l_sliced = inSlices(l_level, "", l_options, &l_slices);
    EXPECT_TRUE(l_sliced.gaveUp);
    expectSameHint(l_sliced, findHint(l_level, "", l_options));
}

TEST(SlicedHintWorker, FollowsTheWayFoundAndForgetsACancelledSearch) {
    const std::string l_level = readText(contentFolder() / "levels" / "02_first_stake.json");
    SlicedHintWorker l_worker;
    ASSERT_TRUE(l_worker.start(l_level, "", untimed()));
    EXPECT_FALSE(l_worker.start(l_level, "L")) << "one search at a time";
    EXPECT_FALSE(l_worker.take());
    while (l_worker.running()) l_worker.work(0.001);
    std::optional<Hint> l_first = l_worker.take();
    ASSERT_TRUE(l_first && l_first->move != 0);
    EXPECT_FALSE(l_worker.take()) << "a hint is taken once";

    // Following it, the next move comes at once.
    ASSERT_TRUE(l_worker.start(l_level, std::string(1, l_first->move)));
    EXPECT_FALSE(l_worker.running());
    std::optional<Hint> l_second = l_worker.take();
    ASSERT_TRUE(l_second);
    EXPECT_EQ(l_second->move, l_first->script[1]);

    // Off the way a search starts; cancelled, it leaves nothing behind.
    const std::string l_off = l_first->move == 'L' ? "R" : "L";
    ASSERT_TRUE(l_worker.start(l_level, l_off));
    EXPECT_TRUE(l_worker.running());
    l_worker.work(0.0);
    l_worker.cancel();
    EXPECT_FALSE(l_worker.running());
    EXPECT_FALSE(l_worker.take());
}

} // namespace
} // namespace cv::test

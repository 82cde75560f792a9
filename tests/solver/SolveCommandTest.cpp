/*
 * Runs the solve command in-process on small picture levels and checks its exit code, its text on
 * the two streams and the JSON summary. A test writes its level into the fixture's own temporary
 * folder, passes that path to the command with the flags under test, then reads back the captured
 * streams. The exit code is 0 when a way is found, 1 when there is none or the cap is hit, and 2
 * for an unusable level or bad arguments. The streams hold the latest run only, so a test checks
 * one run before starting the next.
 */
#include "solver/SolverLevels.h"

#include "app/ContentFolder.h"
#include "cli/SolveCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace cv::test {
namespace {

class SolveCommandTest : public ::testing::Test {
protected:
    SolveCommandTest() {
        static std::atomic<int> s_counter{0};
        // The counter separates fixtures within one process and the process id separates test
        // processes running at once, so no two share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("cv-solve-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(dir);
    }
    ~SolveCommandTest() override {
        // With an error code passed in, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code l_ignored;
        std::filesystem::remove_all(dir, l_ignored);
    }

    std::string file(const std::string& p_name, const std::string& p_text) {
        std::filesystem::path l_path = dir / p_name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A name used twice in one test overwrites the first file.
        std::ofstream(l_path) << p_text;
        return l_path.string();
    }
    int run(const std::vector<std::string>& p_args) {
        out.str("");
        err.str("");
        return runSolveCommand(p_args, contentFolder(), out, err);
    }
    // Splits without the line ends, so a closing newline adds no empty entry and an empty stream
    // gives an empty vector.
    std::vector<std::string> lines(const std::ostringstream& p_stream) {
        std::vector<std::string> l_lines;
        std::istringstream l_in(p_stream.str());
        for (std::string l_line; std::getline(l_in, l_line);) l_lines.push_back(l_line);
        return l_lines;
    }
    // The summary is the last line of standard output. Call it only after a run that printed
    // something there, since back() needs at least one line.
    nlohmann::json summary() { return nlohmann::json::parse(lines(out).back()); }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SolveCommandTest, PrintsTheScriptItsLengthTheEffortAndASummary) {
    EXPECT_EQ(run({file("corridor.json", corridorLevel())}), 0);
    std::vector<std::string> l_lines = lines(out);
    ASSERT_EQ(l_lines.size(), 4u) << out.str();
    EXPECT_EQ(l_lines[0], "solution: RRRRR");
    EXPECT_EQ(l_lines[1], "length: 5");
    // rfind from position 0 matches only at the start of the line. Counts and speed vary, so just
    // the fixed words are checked.
    EXPECT_EQ(l_lines[2].rfind("explored: ", 0), 0u) << l_lines[2];
    EXPECT_NE(l_lines[2].find(" states in "), std::string::npos) << l_lines[2];
    EXPECT_NE(l_lines[2].find("/s)"), std::string::npos) << l_lines[2];
    nlohmann::json l_summary = summary();
    EXPECT_EQ(l_summary["found"], true);
    EXPECT_EQ(l_summary["script"], "RRRRR");
    EXPECT_EQ(l_summary["length"], 5);
    EXPECT_EQ(l_summary["cross"], false);
    EXPECT_GT(l_summary["explored"].get<long>(), 5);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(SolveCommandTest, CrossFlagAsksForTheCross) {
    EXPECT_EQ(run({"--cross", file("cross.json", crossBehindLevel())}), 0);
    // The cross is at column 1, the hunter at 3 and the exit at 7: two steps left, then six right.
    EXPECT_EQ(lines(out)[0], "solution: LLRRRRRR");
    EXPECT_EQ(summary()["cross"], true);

    // The flag is accepted after the path as well as before it.
    EXPECT_EQ(run({file("corridor.json", corridorLevel()), "--cross"}), 1);
    EXPECT_EQ(lines(out)[0], "no solution: the level has no cross");
}

TEST_F(SolveCommandTest, ProgressGoesToStderrAndOneStakeIntoTheSummary) {
    EXPECT_EQ(run({file("vampire.json", vampireLevel()), "--progress", "--one-stake"}), 0);
    std::vector<std::string> l_progress = lines(err);
    // The exit is seven cells away, and seven moves are too few: the stake must fly first.
    ASSERT_EQ(l_progress.size(), 2u) << err.str();
    EXPECT_EQ(l_progress[0].rfind("bound 7: 1 states, ", 0), 0u) << l_progress[0];
    EXPECT_EQ(l_progress[1].rfind("bound 8: ", 0), 0u) << l_progress[1];
    EXPECT_EQ(summary()["oneStake"], true);
    EXPECT_EQ(summary()["length"], 8);
}

TEST_F(SolveCommandTest, ExitsWithOneWhenThereIsNoSolution) {
    EXPECT_EQ(run({file("walled.json", walledOffLevel())}), 1);
    EXPECT_EQ(lines(out)[0], "no solution: stone walls shut the hunter off from the exit");
    EXPECT_EQ(summary()["found"], false);
    // No limit hit tells a level without a way from a search that was cut short, as in the capped
    // run below.
    EXPECT_EQ(summary()["limitHit"], false);
    EXPECT_EQ(summary()["walledOff"], true);

    EXPECT_EQ(run({file("corridor.json", corridorLevel()), "--max-states", "3"}), 1);
    EXPECT_EQ(lines(out)[0], "no solution within 3 states");
    EXPECT_EQ(summary()["limitHit"], true);
    EXPECT_EQ(summary()["explored"], 3);
}

TEST_F(SolveCommandTest, ALevelThatCannotBeReadOrPlayedIsOneLineOnStderr) {
    std::string l_missing = (dir / "missing.json").string();
    // The three ways to fail: a path never created, text that is not JSON, and a well-formed level
    // without a hunter.
    for (const std::string& l_path : {l_missing, file("garbage.json", "{ not a level"),
                                      file("nohunter.json", pictureLevel({"#####", "#..E#", "#####"}))}) {
        EXPECT_EQ(run({l_path}), 2) << l_path;
        EXPECT_TRUE(out.str().empty()) << out.str();
        std::vector<std::string> l_errors = lines(err);
        ASSERT_EQ(l_errors.size(), 1u) << err.str();
        EXPECT_NE(l_errors[0].find(l_path), std::string::npos) << l_errors[0];
    }
}

TEST_F(SolveCommandTest, RejectsBadArguments) {
    std::string l_level = file("corridor.json", corridorLevel());
    // In order: nothing, no level, a cap without its value, a zero cap, a cap that is no number,
    // an unknown flag, and two levels.
    const std::vector<std::vector<std::string>> l_bad = {
        {}, {"--max-states", "10"}, {l_level, "--max-states"}, {l_level, "--max-states", "0"},
        {l_level, "--max-states", "ten"}, {l_level, "--fast"}, {l_level, l_level},
    };
    for (const auto& l_args : l_bad) {
        EXPECT_EQ(run(l_args), 2) << ::testing::PrintToString(l_args);
        EXPECT_NE(err.str().find("usage: cryptvigil solve"), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

} // namespace
} // namespace cv::test

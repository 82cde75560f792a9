/*
 * Checks that a repeated warning is written once, counted quietly, and reported with its count
 * when summariseRepeats is called, which also resets the counting.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {

TEST(Log, RepeatedWarningsAreWrittenOnceAndSummedUp) {
    LogCapture l_log;
    for (int i = 0; i < 10000; ++i) {
        Log::warning("trying to remove Stake from (3, 4) but nothing is there.");
        // Runs for i = 0, 1000 and so on up to 9000, so ten times: one written and nine repeats.
        if (i % 1000 == 0) Log::warning("No Path Character at (1, 2)");
    }
    Log::warning("once");
    Log::log("info lines are not counted");
    Log::log("info lines are not counted");
    EXPECT_EQ(l_log.warnings(), (std::vector<std::string>{"trying to remove Stake from (3, 4) but nothing is there.",
                                                          "No Path Character at (1, 2)", "once"}));
    Log::summariseRepeats();
    // The summaries come in alphabetical order, not in the order of first writing, and "once" gets
    // none because it had no repeats.
    EXPECT_EQ(l_log.warnings(),
              (std::vector<std::string>{"trying to remove Stake from (3, 4) but nothing is there.", "No Path Character at (1, 2)",
                                        "once", "\"No Path Character at (1, 2)\" was repeated 9 more times",
                                        "\"trying to remove Stake from (3, 4) but nothing is there.\" was repeated 9999 more times"}));
    // Three warnings, two info lines and two summaries; info lines are not merged.
    EXPECT_EQ(l_log.lines().size(), 7u);
    // Counting starts afresh: the next level writes the warning again.
    Log::warning("once");
    EXPECT_EQ(l_log.warnings().back(), "once");
}

} // namespace cv

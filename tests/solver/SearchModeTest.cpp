// The search mode plays the same game at its own pace: on every shipped level, random moves (undo
// and revive among them) played side by side in search mode at six steps a frame and with
// everything shown at one leave the same state after each move.

#include "app/ContentFolder.h"
#include "cli/Simulation.h"
#include "cli/Solver.h"

#include "ShippedLevelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace cv::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shippedLevels() {
    std::vector<fs::path> l_levels;
    for (const auto& l_entry : fs::directory_iterator(contentFolder() / "levels"))
        if (l_entry.path().extension() == ".json") l_levels.push_back(l_entry.path());
    std::sort(l_levels.begin(), l_levels.end());
    return l_levels;
}

class SearchModeTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(SearchModeTest, PlaysEveryRandomMoveAsTheFullGameDoes) {
    const std::string l_level = readText(GetParam());
    constexpr int SEQUENCES = 6;
    constexpr int MOVES = 150;
    // Mostly moves, some throws and undos: the weights of L R U D T Z.
    std::discrete_distribution<int> l_pick({4, 4, 3, 2, 2, 1});
    const std::string LETTERS = "LRUDTZ";
    for (int l_sequence = 0; l_sequence < SEQUENCES; ++l_sequence) {
        std::mt19937 l_random(static_cast<unsigned>(1000 * l_sequence + GetParam().filename().string().size()));
        Simulation l_full(contentFolder());
        Simulation l_search(contentFolder());
        l_search.setSearchMode(true);
        // The search at the solver's long frames, the full game at one step a frame: the rules
        // count logic steps, not frames. The King Mummy's teleports and death still end on his
        // sprite animations, which advance once a frame; there both run at the long frames and
        // the solver's replay at one step a frame answers for the pace. The statue garden's swap
        // ends on an animation too since animations sleep between their frames.
        const std::string l_stem = GetParam().stem().string();
        const bool l_animationTimed = l_stem == "29_king_mummy" || l_stem == "17_king_mummy" || l_stem == "07_statue_garden";
        l_search.setStepsPerFrame(6);
        l_full.setStepsPerFrame(l_animationTimed ? 6 : 1);
        ASSERT_TRUE(l_full.load(l_level, "full") && l_full.runUntilSettled());
        ASSERT_TRUE(l_search.load(l_level, "search") && l_search.runUntilSettled());
        const size_t l_built = l_full.entities().size();
        std::string l_played;
        for (int l_move = 0; l_move < MOVES && !l_full.completed(); ++l_move) {
            char l_letter = LETTERS[static_cast<size_t>(l_pick(l_random))];
            if (l_full.failed()) l_letter = 'V';
            l_played += l_letter;
            l_full.runScriptUntilReady(std::string(1, l_letter));
            l_search.runScriptUntilReady(std::string(1, l_letter));
            ASSERT_EQ(stateHash(l_search, true, l_built), stateHash(l_full, true, l_built))
                << GetParam().filename() << " after " << l_played;
            ASSERT_EQ(l_search.undoPoints(), l_full.undoPoints()) << l_played;
            ASSERT_EQ(l_search.completed(), l_full.completed()) << l_played;
            ASSERT_EQ(l_search.failed(), l_full.failed()) << l_played;
        }
        EXPECT_TRUE(l_search.sounds().empty()) << "search mode keeps no sound log";
        EXPECT_TRUE(l_search.audioOutput().oneShots().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SearchModeTest, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<fs::path>& p_info) { return levelTestName(p_info.param); });

} // namespace
} // namespace cv::test

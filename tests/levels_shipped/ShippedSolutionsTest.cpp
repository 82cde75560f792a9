// Every shipped level is replayed with the move script shipped next to it: the level must end
// complete with its cross taken. levels.txt and the level files must agree.

#include "progress/PlayerData.h"
#include "cli/Simulation.h"
#include "entities/Bonus.h"

#include "ShippedLevelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cv::test {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT_DIR = CRYPTVIGIL_CONTENT_DIR;
// Must stay below CONTENT_DIR, since objects in one file are initialised in the order they are
// written.
const fs::path LEVEL_DIR = CONTENT_DIR / "levels";

TEST(ShippedLevels, ListMatchesTheLevelFiles) {
    std::vector<std::string> l_listed = listedLevels();
    ASSERT_FALSE(l_listed.empty());
    std::set<std::string> l_unique(l_listed.begin(), l_listed.end());
    // The set drops repeated names, so it is smaller than the list when a level appears twice.
    EXPECT_EQ(l_unique.size(), l_listed.size()) << "a level is listed twice";

    std::set<std::string> l_files;
    // Looks only at the folder itself, not below it, and compares bare file names.
    for (const auto& l_entry : fs::directory_iterator(LEVEL_DIR))
        if (l_entry.path().extension() == ".json") l_files.insert(l_entry.path().filename().string());
    EXPECT_EQ(l_unique, l_files);
}

class ShippedSolution : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedSolution, CompletesTheLevelWithItsCross) {
    const fs::path l_level = LEVEL_DIR / GetParam();
    // replace_extension changes the path it is called on, so it works on a copy; "x.json" leads to
    // "x.solution".
    const fs::path l_solutionFile = fs::path(l_level).replace_extension(".solution");
    ASSERT_TRUE(fs::is_regular_file(l_solutionFile)) << l_solutionFile;
    std::string l_script = readText(l_solutionFile);

    Simulation l_sim(CONTENT_DIR);
    std::string l_error;
    ASSERT_TRUE(l_sim.load(readText(l_level), GetParam(), &l_error)) << l_error;
    EXPECT_TRUE(l_sim.runScript(l_script)) << "a move waited too long for the level to settle";

    EXPECT_TRUE(l_sim.completed());
    EXPECT_FALSE(l_sim.failed());
    // Stops here when there is no record, because front() on an empty list is undefined.
    ASSERT_FALSE(l_sim.record().levelData.empty());
    EXPECT_TRUE(l_sim.record().levelData.front().crossCollected);
    int l_crosses = 0;
    for (Entity* l_entity : l_sim.entities()) {
        // A taken cross stays in the entity list with active set to false, so it can still be
        // counted. The total must be exactly one.
        if (!dynamic_cast<Bonus*>(l_entity)) continue;
        ++l_crosses;
        EXPECT_FALSE(l_entity->active) << l_entity->name() << " was not taken";
    }
    EXPECT_EQ(l_crosses, 1);
}

// Makes one test per listed file. An empty list would give no replays at all, which is why the
// list test insists on entries.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedSolution, ::testing::ValuesIn(listedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& p_info) { return levelTestName(p_info.param); });

} // namespace
} // namespace cv::test

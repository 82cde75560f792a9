/*
 * Checks templateUsage, which reads the templates and levels of a content folder and maps each
 * entity and tile template to the levels that place it. The first test builds a tiny content
 * folder to pin down how names in a level lead back to templates. The second runs on the shipped
 * content and fails for a template that no level uses.
 */
#include "cli/AssetsCommand.h"

#include <gtest/gtest.h>

#include <fstream>

namespace cv::test {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& p_file, const std::string& p_text) {
    fs::create_directories(p_file.parent_path());
    std::ofstream(p_file) << p_text;
}

// Three cells in one row; in the layer text "-" is an empty cell and ":2" repeats the entry before
// it.
std::string level(const std::string& p_tiles, const std::string& p_entities) {
    return R"({"level": {"name": "t", "width": 3, "height": 1}, "layers": {"tile": ")" + p_tiles +
           R"(", "entity": ")" + p_entities + R"("}})";
}

TEST(TemplateUsageTest, EachPlacedTemplateListsTheLevelsThatUseItAndTheUnusedNone) {
    const fs::path l_dir = fs::temp_directory_path() / ("cv_usage_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder name can come up again in a later run, so leftovers are cleared before anything
    // is written.
    fs::remove_all(l_dir);
    for (const char* l_name : {"tile/WallMC", "tile/DoorMC", "tile/HolyWaterJarMC", "tile/SignMC", "entity/WalkerMC",
                               "entity/HolyWaterMC", "entity/GhostMC", "background/BgLampMC"})
        write(l_dir / "templates" / (std::string(l_name) + ".json"), "{}");
    write(l_dir / "levels/a.json", level("WallMC,DoorOpenLeftMC,-", "WalkerMC%,-:2"));
    write(l_dir / "levels/b.json", level("WallMC:2,HolyWaterJarMC", "-,-,-"));
    write(l_dir / "levels/c.json", level("tut1SignMC,-,-", "-:3"));
    write(l_dir / "levels/levels.txt", "# play order\na.json\nb.json\nc.json\n");

    // Names are traced back to their template: DoorOpenLeftMC counts for DoorMC, tut1SignMC for
    // SignMC and WalkerMC% for WalkerMC. The jar in b.json also counts for HolyWaterMC, though no
    // entity is placed there. The unused GhostMC stays with an empty list, and the background
    // template is left out.
    const std::map<std::string, std::vector<std::string>> EXPECTED = {
        {"WallMC", {"a.json", "b.json"}}, {"DoorMC", {"a.json"}},      {"HolyWaterJarMC", {"b.json"}},
        {"SignMC", {"c.json"}},           {"WalkerMC", {"a.json"}},    {"HolyWaterMC", {"b.json"}},
        {"GhostMC", {}}};
    EXPECT_EQ(templateUsage(l_dir), EXPECTED);
    fs::remove_all(l_dir);
}

} // namespace
} // namespace cv::test

namespace cv::test {
namespace {

TEST(TemplateUsageTest, EveryShippedEntityAndTerrainTemplateIsPlacedBySomeShippedLevel) {
    const auto l_usage = templateUsage(CRYPTVIGIL_CONTENT_DIR);
    // With an empty map the loop below would check nothing and pass, so the count is tested first.
    ASSERT_GT(l_usage.size(), 40u) << "the shipped templates are read";
    for (const auto& [l_template, l_levels] : l_usage)
        EXPECT_FALSE(l_levels.empty()) << l_template << " ships but no level places it";
}

} // namespace
} // namespace cv::test

#include "PathersFixture.h"

namespace cv::test {
namespace {

// Quicksand sits in the entity layer with the hunter's own id bit. A monster that takes the bit
// alone for the hunter strikes him wherever he stands, so each must ask for the hunter himself.
struct SandCase {
    const char* what;
    std::vector<std::string> rows;
    const char* paths;
};

class QuicksandIsNoHunterTest : public PathersTest, public ::testing::WithParamInterface<SandCase> {};

TEST_P(QuicksandIsNoHunterTest, AMonsterFacingQuicksandLeavesTheHunterAlone) {
    const SandCase& l_case = GetParam();
    begin(l_case.rows, l_case.paths);
    play("RLR");
    EXPECT_TRUE(hunter().active);
    EXPECT_FALSE(sim.failed());
    EXPECT_FALSE(warned("already exists"));
}

INSTANTIATE_TEST_SUITE_P(
    Monsters, QuicksandIsNoHunterTest,
    ::testing::Values(SandCase{"walker", {"##########", "#P...uWu.#", "##########"}, ""},
                      SandCase{"skeleton", {"##########", "#P...uXu.#", "##########"}, ""},
                      SandCase{"bat", {"##########", "#P...uB..#", "##########"}, R"("paths": [{"x": 6, "y": 1, "pts": [{"x": 6, "y": 1}, {"x": 4, "y": 1}]}])"},
                      SandCase{"ghost", {"##########", "#P...ug..#", "##########"}, R"("paths": [{"x": 6, "y": 1, "pts": [{"x": 6, "y": 1}, {"x": 4, "y": 1}]}])"}),
    [](const ::testing::TestParamInfo<SandCase>& p_info) { return std::string(p_info.param.what); });

} // namespace
} // namespace cv::test

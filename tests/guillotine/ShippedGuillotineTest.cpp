/*
 * Loads a guillotine from the game's own content instead of the test templates, and checks that
 * its parts are connected, that the frame is sized to the shaft and that the blade's sprite moves
 * with its cell. GuillotineFixture.h supplies only the level text here; the simulation is built
 * directly.
 */
#include "GuillotineFixture.h"

namespace cv::test {
namespace {

// The shipped template wires its pieces the way the class expects them.
TEST(ShippedGuillotineTest, TheFrameReachesTheFloorAndTheBladeSpriteFollowsItsCell) {
    Simulation l_sim(CRYPTVIGIL_CONTENT_DIR);
    std::string l_error;
    ASSERT_TRUE(l_sim.load(guillotineLevel({"#.....#", "#..g..#", "#.....#", "#.....#", "#P....#", "#######"}),
                           "guillotine", &l_error))
        << l_error;
    ASSERT_TRUE(l_sim.runUntilSettled());
    Guillotine* l_guillotine = nullptr;
    for (Entity* l_entity : l_sim.entities())
        if (auto l_found = dynamic_cast<Guillotine*>(l_entity)) l_guillotine = l_found;
    ASSERT_NE(l_guillotine, nullptr);
    ASSERT_NE(l_guillotine->m_blade, nullptr);
    ASSERT_NE(l_guillotine->m_middle, nullptr);
    ASSERT_NE(l_guillotine->m_bottom, nullptr);
    EXPECT_EQ(toText(l_guillotine->m_middle->size), toText(Vec2(1.0f, 2.0f)));
    // The picture is six rows high and the lowest free row is 4, so the bottom piece belongs at y
    // = 6 - 4 = 2.
    EXPECT_FLOAT_EQ(l_guillotine->m_bottom->worldPosition().y, 2.0f);
    ASSERT_NE(l_guillotine->animator(), nullptr);
    EXPECT_EQ(l_guillotine->animator()->currentAnimationName(), "idle");
    EXPECT_TRUE(l_sim.runScript("RL"));
    // Two turns take the blade from row 1 to row 3, which is y = 6 - 3 = 3.
    EXPECT_EQ(toText(l_guillotine->m_blade->worldPosition().xy()), toText(Vec2(3.0f, 3.0f)));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(l_sim.warnings().empty()) << l_sim.warnings().front();
}

} // namespace
} // namespace cv::test

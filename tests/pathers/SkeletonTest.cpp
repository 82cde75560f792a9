#include "PathersFixture.h"

#include "entities/Skeleton.h"

namespace cv::test {
namespace {

class SkeletonTest : public PathersTest {
protected:
    Skeleton& skeleton() { return *find<Skeleton>(); }
    Vec2 head() {
        Vec3 l_head = skeleton().m_skeletonHead->worldPosition();
        return {l_head.x, l_head.y};
    }
    bool onMap() { return sim.map().getEntity(ENTITIES, skeleton().position) == &skeleton(); }
};

// ---- where the head lands ----------------------------------------------------------------------

struct FallCase {
    const char* what;
    std::vector<std::string> rows;
    std::pair<int, int> head;  // picture cell; row -1 below the level
};

class HeadFallTest : public SkeletonTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(HeadFallTest, TheHeadFliesUpToTwoTilesAwayFromTheHunterAndDropsToTheFloor) {
    const FallCase& l_case = GetParam();
    begin(l_case.rows);
    Vec2 l_expected = l_case.head.second < 0 ? Vec2(static_cast<float>(l_case.head.first), -1.0f)
                                             : cell(l_case.head.first, l_case.head.second);
    EXPECT_EQ(toText(skeleton().getSkeletonHeadFallPoint()), toText(l_expected));
    EXPECT_EQ(toText(skeleton().m_hitSide), toText(hunter().position.x < skeleton().position.x ? Vec2::right() : Vec2::left()));
}

INSTANTIATE_TEST_SUITE_P(
    Skeleton, HeadFallTest,
    ::testing::Values(FallCase{"two free tiles", {"########", "#P.X...#", "########"}, {5, 1}},
                      FallCase{"a wall two tiles off", {"#######", "#P.X.##", "#######"}, {4, 1}},
                      FallCase{"a wall right behind", {"######", "#P.X##", "######"}, {3, 1}},
                      FallCase{"hunter to the right", {"########", "#...X.P#", "########"}, {2, 1}},
                      FallCase{"the border wall", {"#######", "#.X..P#", "#######"}, {1, 1}},
                      FallCase{"into a pit", {"########", "#P.X...#", "#####.##", "#####.##", "########"}, {5, 3}},
                      FallCase{"out of the level", {"#######", "#P.X..#", "#####.#", "#####.#"}, {5, -1}}),
    [](const ::testing::TestParamInfo<FallCase>& p_info) {
        std::string l_name = p_info.param.what;
        for (char& l_char : l_name)
            if (!std::isalnum(static_cast<unsigned char>(l_char))) l_char = '_';
        return l_name;
    });

// ---- losing and finding the head ---------------------------------------------------------------

// The hunter stakes the skeleton, then climbs out of its way and paces on the ladder.
const std::vector<std::string> CRYPT = {"##########", "#H.......#", "#H.......#", "#HP.x....#", "##########"};

TEST_F(SkeletonTest, AStakedSkeletonLosesItsHeadLiesStillThenFetchesItAndKillsAgain) {
    begin(CRYPT);
    Skeleton& l_bones = skeleton();
    play("T");  // it walks into the stake at (3, 3)
    EXPECT_TRUE(l_bones.active);
    EXPECT_TRUE(l_bones.m_chaseHead);
    EXPECT_FALSE(l_bones.canKillPlayer());
    EXPECT_TRUE(heard("skeleton-hit"));
    EXPECT_EQ(animation(&l_bones), "idle-nohead");
    EXPECT_TRUE(l_bones.m_skeletonHead->activeInHierarchy());
    EXPECT_EQ(l_bones.m_deadCount, 1);  // the reload turn was the first it lay still
    EXPECT_FALSE(onMap());

    play("L");  // the second: it gets up where it fell
    EXPECT_EQ(l_bones.m_deadCount, 0);
    EXPECT_EQ(toText(l_bones.position), cellText(3, 3));
    EXPECT_FALSE(onMap());
    EXPECT_EQ(toText(head()), cellText(5, 3));

    // Away from the head to the wall, round, and back over it.
    const std::vector<int> WALK = {2, 1, 1, 2, 3, 4};
    for (size_t i = 0; i < WALK.size(); ++i) {
        play(i == 0 || i % 2 ? "U" : "D");  // up the ladder and pacing on it, out of its way
        EXPECT_EQ(toText(l_bones.position), cellText(WALK[i], 3)) << "turn " << i + 1;
        EXPECT_TRUE(l_bones.m_chaseHead);
        EXPECT_FALSE(onMap());
    }
    play("D");
    EXPECT_EQ(toText(l_bones.position), cellText(5, 3));
    EXPECT_FALSE(l_bones.m_chaseHead);
    EXPECT_FALSE(l_bones.m_skeletonHead->activeSelf());
    EXPECT_EQ(l_bones.m_skeletonHead->parent(), &l_bones.object());
    EXPECT_FALSE(onMap());  // it comes back into the map with its next step, not before
    EXPECT_EQ(animation(&l_bones), "pickup-head");
    sim.frames(10);
    EXPECT_EQ(animation(&l_bones), "idle");
    play("U");
    EXPECT_EQ(toText(l_bones.position), cellText(6, 3));
    EXPECT_TRUE(onMap());

    // Whole again: down the ladder into its way, and it kills.
    play("DD");
    ASSERT_TRUE(hunter().active);
    for (int i = 0; i < 30 && hunter().active; ++i) play(i % 2 ? "L" : "R");
    EXPECT_FALSE(hunter().active);
    EXPECT_TRUE(l_bones.active);
}

TEST_F(SkeletonTest, TheBodyWaitsToGetUpWhileItsTileIsTaken) {
    begin({"#######", "#P.x..#", "#######"});
    Skeleton& l_bones = skeleton();
    play("T");
    ASSERT_EQ(toText(l_bones.position), cellText(2, 1));
    ASSERT_EQ(l_bones.m_deadCount, 1);
    play("R");  // the hunter stands on the bones
    EXPECT_TRUE(hunter().active);
    EXPECT_EQ(l_bones.m_deadCount, 1);
    EXPECT_EQ(at(ENTITIES, 2, 1), &hunter());
    play("L");
    EXPECT_EQ(l_bones.m_deadCount, 0);
    EXPECT_EQ(toText(l_bones.position), cellText(2, 1));
    EXPECT_EQ(animation(&l_bones), "idle-nohead");
}

TEST_F(SkeletonTest, AHeadlessSkeletonPassesThroughTheHunterAndStakesPassThroughIt) {
    begin({"#########", "#...qx..#", "#########"});
    Skeleton& l_bones = skeleton();
    l_bones.death();
    l_bones.m_deadCount = 0;
    const Vec2 l_head = l_bones.getSkeletonHeadFallPoint();
    play("T");  // thrown left, away from it; it walks into his tile and on
    EXPECT_TRUE(hunter().active);
    EXPECT_EQ(toText(l_bones.position), cellText(3, 1));
    EXPECT_EQ(toText(head()), toText(l_head));

    ASSERT_EQ(toText(hunter().looking), toText(Vec2::left()));
    const int l_stakes = heardCount("Stake/Hit");
    play("T");  // straight at it: the stake flies through
    EXPECT_EQ(heardCount("Stake/Hit"), l_stakes);
    EXPECT_TRUE(l_bones.m_chaseHead);
    EXPECT_EQ(l_bones.m_deadCount, 0);
    EXPECT_EQ(toText(head()), toText(l_head));
    EXPECT_TRUE(hunter().active);
}

TEST_F(SkeletonTest, ASecondBlowWhileHeadlessChangesNothing) {
    begin({"########", "#P..x..#", "########"});
    Skeleton& l_bones = skeleton();
    l_bones.death();
    sim.frames(20);
    const Vec2 l_head = head();
    l_bones.m_deadCount = 1;
    l_bones.death();
    sim.frames(20);
    EXPECT_EQ(l_bones.m_deadCount, 1);
    EXPECT_EQ(toText(head()), toText(l_head));
    EXPECT_EQ(heardCount("skeleton-hit"), 1);
}

TEST_F(SkeletonTest, UndoMovesTheBodyButLeavesTheHeadWhereItLies) {
    begin({"##########", "#H.......#", "#H.......#", "#HP.x....#", "##########"});
    Skeleton& l_bones = skeleton();
    play("TLU");
    ASSERT_EQ(toText(l_bones.position), cellText(2, 3));
    play("Z");
    EXPECT_EQ(toText(l_bones.position), cellText(3, 3));
    EXPECT_TRUE(l_bones.m_chaseHead);
    EXPECT_EQ(l_bones.m_deadCount, 0);
    EXPECT_EQ(toText(head()), cellText(5, 3));
    sim.frame();
    EXPECT_FALSE(onMap());
}

TEST_F(SkeletonTest, UndoOfATurnTheHunterBeganOnTheHeadlessBodyKeepsHimOnTheMap) {
    begin({"########", "#xq....#", "########"});
    Skeleton& l_bones = skeleton();
    l_bones.death();
    l_bones.m_deadCount = 0;
    l_bones.m_skeletonHeadJump.kill();
    l_bones.m_skeletonHead->setWorldPosition(Vec3(cell(6, 1), 0.0f));
    play("L");  // onto the bones, which turn at the wall
    ASSERT_EQ(toText(l_bones.position), toText(hunter().position));
    play("RZ");
    EXPECT_EQ(toText(hunter().position), cellText(1, 1));
    EXPECT_EQ(at(ENTITIES, 1, 1), &hunter());
    EXPECT_FALSE(warned("already exists"));
}

} // namespace
} // namespace cv::test

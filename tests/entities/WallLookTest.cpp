#include "HunterFixture.h"

#include "effects/SceneryEffects.h"
#include "entities/TiledWall.h"

#include <set>

namespace cv::test {
namespace {

using WallLookTest = HunterTest;

// Rows from the top; a cell's y counts up from the bottom row, which is y 1.
float yOf(int p_row, int p_rows) { return static_cast<float>(p_rows - p_row); }

TEST_F(WallLookTest, wallBuriedOnAllEightSidesShowsTheMassAndEveryOtherMiddleAFace) {
    const std::vector<std::string> ROWS = {
        "P.......",
        "########",
        "########",
        "####.###",
        "########",
        "########",
    };
    const int l_rows = static_cast<int>(ROWS.size());
    load(ROWS);
    auto l_sprite = [&](int p_x, int p_row) {
        auto* l_wall = dynamic_cast<TiledWall*>(at(PHYSICS, static_cast<float>(p_x), yOf(p_row, l_rows)));
        return l_wall ? l_wall->renderer()->sprite : std::string("none");
    };
    auto* l_any = dynamic_cast<TiledWall*>(at(PHYSICS, 0, yOf(1, l_rows)));
    ASSERT_NE(l_any, nullptr);
    ASSERT_FALSE(l_any->m_interiorSprite.empty());
    const std::set<std::string> FACES(l_any->m_middleSprites.begin(), l_any->m_middleSprites.end());
    // Buried: the map's edge counts as wall, so the left column is buried too.
    EXPECT_EQ(l_sprite(0, 2), l_any->m_interiorSprite);
    EXPECT_EQ(l_sprite(1, 2), l_any->m_interiorSprite);
    EXPECT_EQ(l_sprite(6, 4), l_any->m_interiorSprite);
    // Beside the hole, diagonally or across: a face.
    for (auto [l_x, l_row] : {std::pair{3, 2}, {5, 2}, {5, 4}, {3, 4}, {3, 3}}) {
        SCOPED_TRACE(l_x * 10 + l_row);
        EXPECT_TRUE(FACES.count(l_sprite(l_x, l_row))) << l_sprite(l_x, l_row);
    }
    // The top keeps its coping and the bottom its underside, the hole's roof and floor included.
    EXPECT_EQ(l_sprite(1, 1), l_any->m_topSprite);
    EXPECT_EQ(l_sprite(1, 5), l_any->m_bottomSprite);
    EXPECT_EQ(l_sprite(4, 2), l_any->m_bottomSprite);
    EXPECT_EQ(l_sprite(4, 4), l_any->m_topSprite);
}

TEST_F(WallLookTest, facesVaryAlongAWallAndAreTheSameEachTimeTheLevelIsBuilt) {
    // Columns of wall three high: every middle cell has open cells beside it.
    const std::vector<std::string> ROWS = {
        "P...............................",
        "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",
        "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",
        "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",
        "################################",
    };
    const int l_rows = static_cast<int>(ROWS.size());
    auto l_faces = [&] {
        load(ROWS);
        std::vector<std::string> l_out;
        for (int l_x = 0; l_x < 32; l_x += 2)
            l_out.push_back(dynamic_cast<TiledWall*>(at(PHYSICS, static_cast<float>(l_x), yOf(2, l_rows)))->renderer()->sprite);
        return l_out;
    };
    std::vector<std::string> l_first = l_faces();
    EXPECT_EQ(l_faces(), l_first);
    std::set<std::string> l_kinds(l_first.begin(), l_first.end());
    EXPECT_GE(l_kinds.size(), 2u);
}

// The moon placed in a level: its renderer's state and where it hangs.
struct MoonSpot {
    bool shown;
    Vec3 at;
};

class MoonTest : public HunterTest {
protected:
    MoonSpot hang(const std::vector<std::string>& p_rows) {
        load(p_rows);
        SceneObject& l_moon = sim.engine().createRoot("MoonTest");
        auto& l_renderer = l_moon.addComponent<SpriteRenderer>();
        l_renderer.sprite = "fx/moon";
        l_moon.addComponent<Moon>();
        sim.engine().frame(1.0 / 30);
        return {l_renderer.enabled(), l_moon.worldPosition()};
    }
};

TEST_F(MoonTest, neverHangsInAShaftButInTheHighestOpenBlock) {
    // One-cell shafts high up, open sky two cells square lower down.
    MoonSpot l_spot = hang({
        "#.#.######",
        "#.#.######",
        "#.#.#..###",
        "#.#.#..###",
        "#P........",
        "##########",
    });
    EXPECT_TRUE(l_spot.shown);
    EXPECT_FLOAT_EQ(l_spot.at.x, 5.5f);
    EXPECT_FLOAT_EQ(l_spot.at.y, 3.5f);
}

TEST_F(MoonTest, takesThreeCellsWhenAsHighAndHidesWithoutRoom) {
    MoonSpot l_roomy = hang({
        "..........",
        "..........",
        "..........",
        "P.........",
        "##########",
    });
    EXPECT_TRUE(l_roomy.shown);
    EXPECT_FLOAT_EQ(l_roomy.at.y, 4.0f);   // the top three rows, centred on the second
    MoonSpot l_none = hang({
        "#.#.#.#",
        "#P#.#.#",
        "#######",
    });
    EXPECT_FALSE(l_none.shown);
}

} // namespace
} // namespace cv::test

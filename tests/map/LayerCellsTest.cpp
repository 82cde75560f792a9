#include "map/LayerCells.h"

#include <gtest/gtest.h>

#include <array>

namespace cv {

// Cells over the level and far off it (a stake flown out, a fall below the grid) behave alike, and
// the listing keeps the order of x, then y, whichever table holds a cell.
TEST(LayerCells, CellsOnAndFarOffTheLevelHoldOneEntityAndListInOrder) {
    std::array<Entity*, 5> l_fake{};
    for (size_t i = 0; i < l_fake.size(); ++i) l_fake[i] = reinterpret_cast<Entity*>(0x1000 + 0x10 * i);
    LayerCells l_cells;
    l_cells.reset(4, 3);
    const std::array<LayerCells::Cell, 5> l_where = {{{2, 1}, {-40, 2}, {2, -1}, {100, -7}, {0, 3}}};
    for (size_t i = 0; i < l_where.size(); ++i) EXPECT_TRUE(l_cells.insert(l_where[i], l_fake[i]));
    for (size_t i = 0; i < l_where.size(); ++i) {
        EXPECT_EQ(l_cells.at(l_where[i]), l_fake[i]);
        EXPECT_FALSE(l_cells.insert(l_where[i], l_fake[0])) << "a taken cell keeps its occupant";
        EXPECT_EQ(l_cells.at(l_where[i]), l_fake[i]);
    }
    auto l_entries = l_cells.entries();
    ASSERT_EQ(l_entries.size(), 5u);
    EXPECT_EQ(l_entries.front().first, (LayerCells::Cell{-40, 2}));
    EXPECT_EQ(l_entries[1].first, (LayerCells::Cell{0, 3}));
    EXPECT_EQ(l_entries[2].first, (LayerCells::Cell{2, -1}));
    EXPECT_EQ(l_entries.back().first, (LayerCells::Cell{100, -7}));

    EXPECT_TRUE(l_cells.erase({-40, 2}));
    EXPECT_FALSE(l_cells.erase({-40, 2}));
    EXPECT_TRUE(l_cells.erase({2, 1}));
    EXPECT_FALSE(l_cells.erase({3, 0}));
    EXPECT_EQ(l_cells.at({2, 1}), nullptr);
    l_cells.clear();
    EXPECT_TRUE(l_cells.entries().empty());
}

} // namespace cv

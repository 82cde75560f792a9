#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace cv {

class Entity;

// One layer of the grid: at most one entity a cell. Cells over the level (and a margin round it,
// where things fall or fly off) are a flat table, since the turn logic and every undo ask and
// fill them all the time; the rare cell further out goes to a sorted side table.
class LayerCells {
public:
    using Cell = std::pair<int, int>;

    // Sizes the table for a level; forgets every entry.
    void reset(int p_width, int p_height);
    void clear();

    Entity* at(Cell p_cell) const;
    // False, leaving the cell as it was, when something holds it already.
    bool insert(Cell p_cell, Entity* p_entity);
    // False when the cell was empty.
    bool erase(Cell p_cell);
    // Where p_cell lies in the flat table, or -1 beyond it: for cells filled over and over.
    int slotIndex(Cell p_cell) const;
    // As insert, at a slot index from slotIndex.
    bool insertAt(int p_slot, Entity* p_entity) {
        Entity*& l_slot = m_table[static_cast<size_t>(p_slot)];
        if (l_slot) return false;
        l_slot = p_entity;
        return true;
    }

    // Every filled cell in order of x, then y.
    std::vector<std::pair<Cell, Entity*>> entries() const;

private:
    static constexpr int MARGIN = 4;
    Entity** slot(Cell p_cell);
    Entity* const* slot(Cell p_cell) const;

    int m_left = 0;
    int m_bottom = 0;
    int m_columns = 0;
    int m_rows = 0;
    // Column by column, so walking it goes in order of x, then y.
    std::vector<Entity*> m_table;
    std::map<Cell, Entity*> m_outside;
};

} // namespace cv

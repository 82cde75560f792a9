/*
 * Keeps one layer's entities by cell, in a flat table over the level and its margin and in a map
 * for cells beyond. slot decides between the two for each lookup and change; until reset has sized
 * the table, each cell lands in the map.
 */
#include "map/LayerCells.h"

#include <algorithm>

namespace cv {

void LayerCells::reset(int p_width, int p_height) {
    m_left = -MARGIN;
    m_bottom = -MARGIN;
    m_columns = std::max(p_width, 0) + 2 * MARGIN;
    // One row more than the height, as y runs from 0 to the height itself: height 10 gives 19
    // rows, y -4 to 14.
    m_rows = std::max(p_height, 0) + 1 + 2 * MARGIN;
    m_table.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), nullptr);
    m_outside.clear();
}

// The table keeps its size, so slot indexes handed out before stay valid.
void LayerCells::clear() {
    std::fill(m_table.begin(), m_table.end(), nullptr);
    m_outside.clear();
}

Entity** LayerCells::slot(Cell p_cell) {
    long l_column = static_cast<long>(p_cell.first) - m_left;
    long l_row = static_cast<long>(p_cell.second) - m_bottom;
    if (l_column < 0 || l_column >= m_columns || l_row < 0 || l_row >= m_rows) return nullptr;
    // With 19 rows, cell (0, 0) is column 4, row 4 and so index 4 * 19 + 4 = 80.
    return &m_table[static_cast<size_t>(l_column * m_rows + l_row)];
}

int LayerCells::slotIndex(Cell p_cell) const {
    Entity* const* l_slot = slot(p_cell);
    return l_slot ? static_cast<int>(l_slot - m_table.data()) : -1;
}

Entity* const* LayerCells::slot(Cell p_cell) const { return const_cast<LayerCells*>(this)->slot(p_cell); }

Entity* LayerCells::at(Cell p_cell) const {
    if (Entity* const* l_slot = slot(p_cell)) return *l_slot;
    auto l_it = m_outside.find(p_cell);
    return l_it == m_outside.end() ? nullptr : l_it->second;
}

bool LayerCells::insert(Cell p_cell, Entity* p_entity) {
    if (Entity** l_slot = slot(p_cell)) {
        if (*l_slot) return false;
        *l_slot = p_entity;
        return true;
    }
    return m_outside.try_emplace(p_cell, p_entity).second;
}

bool LayerCells::erase(Cell p_cell) {
    if (Entity** l_slot = slot(p_cell)) {
        bool l_held = *l_slot != nullptr;
        *l_slot = nullptr;
        return l_held;
    }
    return m_outside.erase(p_cell) > 0;
}

std::vector<std::pair<LayerCells::Cell, Entity*>> LayerCells::entries() const {
    std::vector<std::pair<Cell, Entity*>> l_entries(m_outside.begin(), m_outside.end());
    for (int l_column = 0; l_column < m_columns; ++l_column)
        for (int l_row = 0; l_row < m_rows; ++l_row)
            if (Entity* l_entity = m_table[static_cast<size_t>(l_column * m_rows + l_row)])
                l_entries.push_back({{l_column + m_left, l_row + m_bottom}, l_entity});
    // The map's cells came first and may lie on either side of the table, so the joined list needs
    // sorting.
    std::sort(l_entries.begin(), l_entries.end(),
              [](const auto& p_a, const auto& p_b) { return p_a.first < p_b.first; });
    return l_entries;
}

} // namespace cv

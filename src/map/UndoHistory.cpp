/*
 * Steps back through the undo points and trims the old end of the stack to its byte budget. The
 * points' change records share one vector, and a frame's firstChange counts from the start of the
 * history, so m_changesDropped is subtracted to find its place there.
 */
#include "map/UndoHistory.h"

namespace cv {

void UndoHistory::pop() {
    if (m_points.empty()) return;
    Frame l_frame = m_points.back();
    m_points.pop_back();
    if (m_points.empty()) {
        clear();
        return;
    }
    size_t l_first = l_frame.firstChange - m_changesDropped;
    for (size_t i = l_first; i < l_first + l_frame.changeCount; ++i) m_metas[m_changes[i].index] = m_changes[i].below;
    m_changes.resize(l_first);
    m_top = l_frame.below;
    // Entities that were new in the popped point fall off the end.
    m_metas.resize(static_cast<size_t>(m_top.totalEntities));
}

void UndoHistory::clear() {
    m_points.clear();
    m_metas.clear();
    m_changes.clear();
    m_changesDropped = 0;
    m_top = LevelBackup{};
}

std::size_t UndoHistory::bytes() const {
    return m_metas.size() * sizeof(Meta) + m_changes.size() * sizeof(Change) + m_points.size() * sizeof(Frame);
}

int UndoHistory::keepWithinLimit() {
    if (bytes() <= m_byteLimit) return 0;
    // A tenth at a time, so the records are moved down rarely.
    size_t l_drop = std::max<size_t>(1, m_points.size() / 10);
    int l_dropped = 0;
    for (; l_dropped < static_cast<int>(l_drop) && m_points.size() > 1; ++l_dropped) dropOldest();
    // If the drops raised firstChange from 0 to 5, the five records before it belong to no point
    // and go.
    size_t l_live = m_points.front().firstChange - m_changesDropped;
    m_changes.erase(m_changes.begin(), m_changes.begin() + static_cast<std::ptrdiff_t>(l_live));
    m_changesDropped += l_live;
    return l_dropped;
}

void UndoHistory::dropOldest() {
    m_points.pop_front();
    // The new oldest point has nothing below it to go back to.
    Frame& l_oldest = m_points.front();
    l_oldest.firstChange += l_oldest.changeCount;
    l_oldest.changeCount = 0;
}

} // namespace cv

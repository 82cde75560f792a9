#pragma once

#include "map/Meta.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace cv {

// The stack of undo points. The newest point is held whole; each older one only as the entities
// that differ from the point above it, so a move costs what it changed. A stack over its byte
// budget drops its oldest points.
class UndoHistory {
public:
    // Generous for any play, small for any machine.
    static constexpr std::size_t DEFAULT_BYTE_LIMIT = std::size_t{64} << 20;

    // Takes a point: p_metaOf(i) gives entity i's snapshot. Only the entities p_live lists
    // (ascending) and those new since the newest point are read; the others stay as that point
    // recorded them. p_unchanged(i, recorded) may say that entity i cannot have changed since,
    // so it is not read either. Answers how many of the oldest points were dropped to keep within
    // the budget.
    template <typename MetaOf, typename Unchanged>
    int push(const LevelBackup& p_level, std::size_t p_count, const std::vector<std::uint32_t>& p_live,
             MetaOf&& p_metaOf, Unchanged&& p_unchanged) {
        Frame l_frame{m_top, m_changes.size() + m_changesDropped, 0};
        const size_t l_kept = m_points.empty() ? 0 : std::min(p_count, m_metas.size());
        m_metas.resize(p_count);
        for (std::uint32_t i : p_live) {
            if (i >= l_kept) break;
            if (p_unchanged(i, m_metas[i])) continue;
            const Meta l_now = p_metaOf(i);
            if (l_now == m_metas[i]) continue;
            m_changes.push_back(Change{i, m_metas[i]});
            m_metas[i] = l_now;
        }
        for (size_t i = l_kept; i < p_count; ++i) m_metas[i] = p_metaOf(i);
        l_frame.changeCount = m_changes.size() + m_changesDropped - l_frame.firstChange;
        m_top = p_level;
        m_top.totalEntities = static_cast<int>(p_count);
        m_points.push_back(l_frame);
        return keepWithinLimit();
    }

    bool empty() const { return m_points.empty(); }
    std::size_t size() const { return m_points.size(); }
    // The newest point; valid while not empty.
    const LevelBackup& top() const { return m_top; }
    const Meta& topMeta(std::size_t p_index) const { return m_metas[p_index]; }
    // Drops the newest point; the one below becomes the newest.
    void pop();
    void clear();

    void setByteLimit(std::size_t p_bytes) { m_byteLimit = p_bytes; }
    // What the points hold now.
    std::size_t bytes() const;

private:
    // How to go from a point back to the one below it.
    struct Frame {
        LevelBackup below;
        std::size_t firstChange; // counted from the first change ever recorded
        std::size_t changeCount;
    };
    struct Change {
        std::uint32_t index;
        Meta below;
    };
    int keepWithinLimit();
    void dropOldest();

    LevelBackup m_top;
    // The newest point's snapshot of every entity.
    std::vector<Meta> m_metas;
    std::deque<Frame> m_points;
    // Change records of every frame, oldest first, less those of dropped points.
    std::vector<Change> m_changes;
    std::size_t m_changesDropped = 0;
    std::size_t m_byteLimit = DEFAULT_BYTE_LIMIT;
};

} // namespace cv

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cv {

// Names one subscription of an EventList; 0 never names one.
using SubscriptionId = std::uint64_t;

// An ordered list of subscribers. Adding appends and returns the new entry's id; removing by id takes
// out the last entry with that id and ignores ids that are not there.
template <typename... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId add(Handler p_handler) {
        SubscriptionId l_id = ++m_lastId;
        m_entries.push_back({l_id, std::make_shared<const Handler>(std::move(p_handler))});
        return l_id;
    }

    void remove(SubscriptionId p_id) {
        for (auto l_it = m_entries.rbegin(); l_it != m_entries.rend(); ++l_it) {
            if (l_it->id == p_id) {
                m_entries.erase(std::next(l_it).base());
                return;
            }
        }
    }

    bool contains(SubscriptionId p_id) const {
        for (const auto& l_entry : m_entries)
            if (l_entry.id == p_id) return true;
        return false;
    }
    size_t count() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    // Calls the subscribers that are present when the raise begins, in order. A subscriber may add,
    // remove or clear (or destroy the list's owner): that takes effect from the next raise, and the
    // raise touches nothing but its own copy once it has begun.
    void raise(Args... p_args) const {
        if (m_entries.empty()) return;
        if (m_entries.size() == 1) {
            std::shared_ptr<const Handler> l_only = m_entries.front().handler;
            (*l_only)(p_args...);
            return;
        }
        std::vector<std::shared_ptr<const Handler>> l_snapshot;
        l_snapshot.reserve(m_entries.size());
        for (const auto& l_entry : m_entries) l_snapshot.push_back(l_entry.handler);
        for (const auto& l_handler : l_snapshot) (*l_handler)(p_args...);
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<const Handler> handler;
    };
    std::vector<Entry> m_entries;
    SubscriptionId m_lastId = 0;
};

} // namespace cv

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cv {

// The handlers of one user choice of a view. It starts with a built-in action that does nothing, so
// a choice nobody listens to is harmless; invoke runs every action in the order they were added.
template <typename... Args>
class ActionList {
public:
    using Action = std::function<void(Args...)>;
    // What add hands back and remove takes: functions cannot be compared.
    using Id = int;

    ActionList() { m_actions.emplace_back(0, [](Args...) {}); }

    Id add(Action p_action) {
        m_actions.emplace_back(m_nextId, std::move(p_action));
        return m_nextId++;
    }
    // The built-in action (id 0) stays.
    void remove(Id p_id) {
        if (p_id == 0) return;
        std::erase_if(m_actions, [p_id](const auto& p_entry) { return p_entry.first == p_id; });
    }
    void invoke(Args... p_args) const {
        // A copy, since an action may register or remove others (or close the view).
        auto l_actions = m_actions;
        for (const auto& [l_id, l_action] : l_actions) l_action(p_args...);
    }
    size_t size() const { return m_actions.size(); }

private:
    std::vector<std::pair<Id, Action>> m_actions;
    Id m_nextId = 1;
};

} // namespace cv

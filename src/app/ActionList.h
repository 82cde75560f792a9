#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cv {

// What a view's control reports to: actions run in the order added. It starts with one that does
// nothing, so a choice nobody listens to is harmless.
template <typename... Args>
class ActionListOf {
public:
    using Action = std::function<void(Args...)>;

    ActionListOf() { m_actions.emplace_back(0, [](Args...) {}); }

    // Returns a ticket for remove: functions cannot be compared.
    int add(Action p_action) {
        m_actions.emplace_back(m_nextTicket, std::move(p_action));
        return m_nextTicket++;
    }
    // The built-in action has no ticket and stays.
    void remove(int p_ticket) {
        if (p_ticket <= 0) return;
        std::erase_if(m_actions, [p_ticket](const auto& p_entry) { return p_entry.first == p_ticket; });
    }
    // Runs over a copy: an action may add or remove others (the game state removes its own).
    void invoke(Args... p_args) const {
        auto l_actions = m_actions;
        for (const auto& [l_ticket, l_action] : l_actions) l_action(p_args...);
    }
    size_t size() const { return m_actions.size(); }

private:
    std::vector<std::pair<int, Action>> m_actions;
    int m_nextTicket = 1;
};

// The lists of buttons: zero-argument actions.
using ActionList = ActionListOf<>;

} // namespace cv

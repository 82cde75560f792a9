#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cv {

// What a view's button reports to: zero-argument actions run in the order added. It starts with
// one that does nothing, so a click nobody listens to is harmless.
class ActionList {
public:
    using Action = std::function<void()>;

    ActionList() { m_actions.emplace_back(0, [] {}); }

    // Returns a ticket for remove.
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
    void invoke() const {
        auto l_actions = m_actions;
        for (const auto& [l_ticket, l_action] : l_actions) l_action();
    }
    size_t size() const { return m_actions.size(); }

private:
    std::vector<std::pair<int, Action>> m_actions;
    int m_nextTicket = 1;
};

} // namespace cv

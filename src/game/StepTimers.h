#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace cv {

// Actions due a number of logic steps from now. A rule timed by the engine's clock would land on
// another step when the frames are longer (the solver runs six steps a frame); one timed in steps
// lands on the same step at any frame rate.
class StepTimers {
public:
    using Action = std::function<void()>;

    // The steps a delay in seconds takes at p_step seconds a step, at least one.
    static int stepsFor(float p_seconds, float p_step) {
        return std::max(1, static_cast<int>(std::lround(p_seconds / p_step)));
    }

    // Runs p_action at the end of the p_steps-th step from now; the ticket cancels it.
    int after(int p_steps, Action p_action) {
        m_timers.push_back({++m_lastTicket, p_steps, std::move(p_action)});
        return m_lastTicket;
    }
    void cancel(int p_ticket) { std::erase_if(m_timers, [p_ticket](const Timer& t) { return t.ticket == p_ticket; }); }
    bool pending(int p_ticket) const {
        for (const Timer& l_timer : m_timers)
            if (l_timer.ticket == p_ticket) return true;
        return false;
    }
    // Once a logic step. An action may add or cancel timers.
    void step() {
        std::vector<Action> l_due;
        for (auto l_it = m_timers.begin(); l_it != m_timers.end();) {
            if (--l_it->steps > 0) {
                ++l_it;
                continue;
            }
            l_due.push_back(std::move(l_it->action));
            l_it = m_timers.erase(l_it);
        }
        for (Action& l_action : l_due) l_action();
    }

private:
    struct Timer {
        int ticket;
        int steps;
        Action action;
    };
    std::vector<Timer> m_timers;
    int m_lastTicket = 0;
};

} // namespace cv

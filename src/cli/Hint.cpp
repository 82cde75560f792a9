#include "cli/Hint.h"

#include "cli/Solver.h"
#include "core/Format.h"

namespace cv {

namespace {

constexpr const char* NO_WAY_ON = "no way on from here: undo";

std::string limitNote(const SolveResult& p_result) {
    if (p_result.memoryHit) return format("gave up at the memory limit ({0} MB)", static_cast<int>(p_result.maxMemoryMB));
    if (p_result.timeHit) return "gave up: the search ran out of time";
    return format("gave up after {0} states", static_cast<int>(p_result.explored));
}

Hint searchHint(const std::string& p_levelText, const std::string& p_moves, const HintOptions& p_options) {
    SolveOptions l_options;
    l_options.startMoves = p_moves;
    l_options.maxStates = p_options.maxStates;
    l_options.maxMemoryMB = p_options.maxMemoryMB;
    l_options.maxSeconds = p_options.maxSeconds;
    l_options.threads = p_options.threads;
    l_options.contentDir = p_options.contentDir;
    l_options.cancel = p_options.cancel;
    l_options.oneStakeInFlight = p_options.oneStake;
    l_options.cross = true;
    Hint l_hint;
    SolveResult l_cross = solve(p_levelText, l_options);
    if (!l_cross.loaded) {
        l_hint.note = "no hint: " + l_cross.error;
        return l_hint;
    }
    if (l_cross.found && !l_cross.script.empty()) {
        l_hint.move = l_cross.script.front();
        l_hint.forCross = true;
        l_hint.script = l_cross.script;
        return l_hint;
    }
    l_options.cross = false;
    SolveResult l_exit = solve(p_levelText, l_options);
    if (l_exit.found && !l_exit.script.empty()) {
        l_hint.move = l_exit.script.front();
        l_hint.script = l_exit.script;
        if (l_cross.hasCross && l_cross.limitHit) {
            l_hint.gaveUp = true;
            l_hint.note = "the cross: " + limitNote(l_cross);
        }
        return l_hint;
    }
    if (l_exit.limitHit) {
        l_hint.gaveUp = true;
        l_hint.note = limitNote(l_exit);
    } else {
        l_hint.note = NO_WAY_ON;
    }
    return l_hint;
}

} // namespace

Hint findHint(const std::string& p_levelText, const std::string& p_moves, const HintOptions& p_options) {
    Hint l_hint = searchHint(p_levelText, p_moves, p_options);
    if (l_hint.move != 0 || l_hint.note != NO_WAY_ON || !p_options.oneStake) return l_hint;
    // Every way that throws one stake at a time is ruled out, but a level may want two in the air.
    HintOptions l_every = p_options;
    l_every.oneStake = false;
    return searchHint(p_levelText, p_moves, l_every);
}

Hint HintGuide::next(const std::string& p_moves) {
    const std::string& l_way = m_found.script;
    const bool l_onTheWay = p_moves.size() >= m_from.size() && p_moves.compare(0, m_from.size(), m_from) == 0 &&
                            p_moves.size() - m_from.size() < l_way.size() &&
                            l_way.compare(0, p_moves.size() - m_from.size(), p_moves, m_from.size()) == 0;
    if (m_found.move != 0 && l_onTheWay) {
        Hint l_hint = m_found;
        l_hint.script = l_way.substr(p_moves.size() - m_from.size());
        l_hint.move = l_hint.script.front();
        return l_hint;
    }
    m_from = p_moves;
    m_found = findHint(m_levelText, p_moves, m_options);
    return m_found;
}

bool HintWorker::start(const std::string& p_levelText, std::string p_moves, HintOptions p_options) {
    if (running()) return false;
    if (m_thread.joinable()) m_thread.join();
    p_options.cancel = &m_cancel;
    if (!m_guide || m_guide->levelText() != p_levelText) m_guide = std::make_shared<HintGuide>(p_levelText, std::move(p_options));
    auto l_job = std::make_shared<Job>();
    m_job = l_job;
    m_thread = std::thread([l_job, l_guide = m_guide, l_moves = std::move(p_moves)] {
        l_job->hint = l_guide->next(l_moves);
        l_job->done = true;
    });
    return true;
}

std::optional<Hint> HintWorker::take() {
    if (!m_job || !m_job->done.load()) return std::nullopt;
    Hint l_hint = std::move(m_job->hint);
    m_job.reset();
    return l_hint;
}

} // namespace cv

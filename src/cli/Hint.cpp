/*
 * Finds the next move to suggest by running the solver for the cross and, if that settles nothing,
 * for the exit. Each goal is tried with one stake in flight if the options ask for it, then with
 * every throw if that rules the goal out. findHint does this in one blocking call; HintInSlices
 * follows the same plan as a state machine, and both build the hint with the same helpers.
 * HintGuide remembers the last way found, and HintWorker runs a guide on a thread and passes the
 * hint back through a shared job.
 */
#include "cli/Hint.h"

#include "cli/Solver.h"
#include "core/Format.h"

namespace cv {

namespace {

// Call this only for a result with limitHit set: when neither memory nor time is flagged, the last
// line blames the state count.
std::string limitNote(const SolveResult& p_result) {
    if (p_result.memoryHit) return format("gave up at the memory limit ({0} MB)", static_cast<int>(p_result.maxMemoryMB));
    if (p_result.timeHit) return "gave up: the search ran out of time";
    return format("gave up after {0} states", static_cast<int>(p_result.explored));
}

SolveOptions solveOptionsFor(const std::string& p_moves, const HintOptions& p_options) {
    SolveOptions l_options;
    l_options.startMoves = p_moves;
    l_options.maxStates = p_options.maxStates;
    l_options.maxMemoryMB = p_options.maxMemoryMB;
    l_options.maxSeconds = p_options.maxSeconds;
    l_options.threads = p_options.threads;
    l_options.contentDir = p_options.contentDir;
    l_options.cancel = p_options.cancel;
    l_options.oneStakeInFlight = p_options.oneStake;
    // The first search is for the cross; callers clear this before they search for the exit.
    l_options.cross = true;
    return l_options;
}

// The hint the search for the cross gives on its own, or nothing when the exit must be searched.
std::optional<Hint> hintFromCross(const SolveResult& p_cross) {
    Hint l_hint;
    if (!p_cross.loaded) {
        l_hint.note = "no hint: " + p_cross.error;
        return l_hint;
    }
    // A script that is empty has no first letter to give, so that case goes on to the exit search,
    // as does a search that hit a limit.
    if (p_cross.found && !p_cross.script.empty()) {
        l_hint.move = p_cross.script.front();
        l_hint.forCross = true;
        l_hint.script = p_cross.script;
        return l_hint;
    }
    return std::nullopt;
}

Hint hintFromExit(const SolveResult& p_cross, const SolveResult& p_exit) {
    Hint l_hint;
    if (p_exit.found && !p_exit.script.empty()) {
        l_hint.move = p_exit.script.front();
        l_hint.script = p_exit.script;
        // A search for the cross that was cut short proves nothing, so the player is told. If the
        // cross was ruled out, the hint carries no note.
        if (p_cross.hasCross && p_cross.limitHit) {
            l_hint.gaveUp = true;
            l_hint.note = "the cross: " + limitNote(p_cross);
        }
        return l_hint;
    }
    if (p_exit.limitHit) {
        l_hint.gaveUp = true;
        l_hint.note = limitNote(p_exit);
    } else {
        l_hint.note = "no way on from here: undo";
    }
    return l_hint;
}

// Every way that throws one stake at a time is ruled out, but the level may want two in the air:
// worth searching again with every throw before the hint gives up the cross or the level.
bool ruledOutOneStakeAtATime(const SolveResult& p_result, const SolveOptions& p_options) {
    // A search that hit a limit has ruled nothing out, and a search for the cross needs a level
    // that has one. Once oneStakeInFlight is cleared this is false, so there is no third round.
    return p_options.oneStakeInFlight && p_result.loaded && !p_result.found && !p_result.limitHit &&
           !p_result.walledOff && (!p_options.cross || p_result.hasCross);
}

// The options are a copy: clearing the flag here leaves the caller's setting intact for its next
// search.
SolveResult solveEveryWay(const std::string& p_levelText, SolveOptions p_options) {
    SolveResult l_result = solve(p_levelText, p_options);
    if (!ruledOutOneStakeAtATime(l_result, p_options)) return l_result;
    p_options.oneStakeInFlight = false;
    return solve(p_levelText, p_options);
}

} // namespace

Hint findHint(const std::string& p_levelText, const std::string& p_moves, const HintOptions& p_options) {
    SolveOptions l_options = solveOptionsFor(p_moves, p_options);
    SolveResult l_cross = solveEveryWay(p_levelText, l_options);
    if (std::optional<Hint> l_hint = hintFromCross(l_cross)) return *l_hint;
    l_options.cross = false;
    return hintFromExit(l_cross, solveEveryWay(p_levelText, l_options));
}

// m_search is built from the members m_levelText and m_options, so both must stay declared before
// it. m_oneStake keeps the caller's choice because step changes m_options.
HintInSlices::HintInSlices(std::string p_levelText, const std::string& p_moves, const HintOptions& p_options)
    : m_levelText(std::move(p_levelText)), m_options(solveOptionsFor(p_moves, p_options)),
      m_oneStake(p_options.oneStake), m_search(std::make_unique<SolveInSlices>(m_levelText, m_options)) {}

HintInSlices::~HintInSlices() = default;

// A call works on one search at most. When that search ends and another is needed, it returns
// false and the new one gets its time from the next call. An empty m_cross means that the cross is
// still being looked for.
bool HintInSlices::step(double p_seconds) {
    if (m_done) return true;
    if (!m_search->step(p_seconds)) return false;
    SolveResult l_result = m_search->result();
    if (ruledOutOneStakeAtATime(l_result, m_options)) {
        m_options.oneStakeInFlight = false;
        m_search = std::make_unique<SolveInSlices>(m_levelText, m_options);
        return false;
    }
    if (!m_cross) {
        m_cross = std::move(l_result);
        if (std::optional<Hint> l_hint = hintFromCross(*m_cross)) {
            m_hint = *l_hint;
            m_done = true;
            return true;
        }
        // The way to the exit, from the next slice on.
        m_options.cross = false;
        // The cross search may have cleared this for its second round; the exit starts again from
        // the caller's choice, as in findHint.
        m_options.oneStakeInFlight = m_oneStake;
        m_search = std::make_unique<SolveInSlices>(m_levelText, m_options);
        return false;
    }
    m_hint = hintFromExit(*m_cross, l_result);
    m_done = true;
    return true;
}

// p_moves must start with m_from and go on with part of the way, but not all of it. From "LL" with
// the way "RUT", "LLR" leaves "UT" and the move U; "LLRUT" has used the way up and gives nothing.
std::optional<Hint> HintGuide::known(const std::string& p_moves) const {
    const std::string& l_way = m_found.script;
    // The length test comes first because the sizes are unsigned: for shorter p_moves the
    // subtraction would wrap around.
    const bool l_onTheWay = p_moves.size() >= m_from.size() && p_moves.compare(0, m_from.size(), m_from) == 0 &&
                            p_moves.size() - m_from.size() < l_way.size() &&
                            l_way.compare(0, p_moves.size() - m_from.size(), p_moves, m_from.size()) == 0;
    if (m_found.move == 0 || !l_onTheWay) return std::nullopt;
    // The copy keeps forCross, gaveUp and note, which hold for the rest of the way too.
    Hint l_hint = m_found;
    l_hint.script = l_way.substr(p_moves.size() - m_from.size());
    l_hint.move = l_hint.script.front();
    return l_hint;
}

void HintGuide::remember(std::string p_moves, Hint p_found) {
    m_from = std::move(p_moves);
    m_found = std::move(p_found);
}

// A result without a move is remembered as well, but known turns it down, so asking again searches
// again.
Hint HintGuide::next(const std::string& p_moves) {
    if (std::optional<Hint> l_known = known(p_moves)) return *l_known;
    remember(p_moves, findHint(m_levelText, p_moves, m_options));
    return m_found;
}

bool HintWorker::start(const std::string& p_levelText, std::string p_moves, HintOptions p_options) {
    if (running()) return false;
    // A thread that has finished is still joinable, and assigning to a joinable std::thread ends
    // the program.
    if (m_thread.joinable()) m_thread.join();
    p_options.cancel = &m_cancel;
    // The guide and the way it remembers are kept while the level text stays the same; p_options
    // are used when a new guide is made.
    if (!m_guide || m_guide->levelText() != p_levelText) m_guide = std::make_shared<HintGuide>(p_levelText, std::move(p_options));
    auto l_job = std::make_shared<Job>();
    m_job = l_job;
    m_thread = std::thread([l_job, l_guide = m_guide, l_moves = std::move(p_moves)] {
        l_job->hint = l_guide->next(l_moves);
        // Set last: whoever reads done as true also sees the finished hint.
        l_job->done = true;
    });
    return true;
}

// Until done is set the thread may be writing the hint, so it is not touched before. Dropping the
// job makes a second call return nothing.
std::optional<Hint> HintWorker::take() {
    if (!m_job || !m_job->done.load()) return std::nullopt;
    Hint l_hint = std::move(m_job->hint);
    m_job.reset();
    return l_hint;
}

} // namespace cv

/*
 * Answers a hint request from the guide's known moves when it can, otherwise through a sliced
 * search that work() advances until take() can hand over the result.
 */
#include "cli/SlicedHintWorker.h"

#include <utility>

namespace cv {

bool SlicedHintWorker::start(const std::string& p_levelText, std::string p_moves, HintOptions p_options) {
    if (running()) return false;
    m_found.reset();
    // For the same level text the old guide stays, and p_options goes unused.
    if (!m_guide || m_guide->levelText() != p_levelText) m_guide = std::make_unique<HintGuide>(p_levelText, std::move(p_options));
    if (std::optional<Hint> l_known = m_guide->known(p_moves)) {
        m_found = std::move(l_known);
        return true;
    }
    // Reads p_moves, so it must come before the string is moved away.
    m_search = std::make_unique<HintInSlices>(p_levelText, p_moves, m_guide->options());
    m_moves = std::move(p_moves);
    return true;
}

void SlicedHintWorker::work(double p_seconds) {
    if (!m_search || !m_search->step(p_seconds)) return;
    m_found = m_search->hint();
    m_guide->remember(std::move(m_moves), *m_found);
    m_search.reset();
}

void SlicedHintWorker::cancel() {
    m_search.reset();
    m_found.reset();
}

std::optional<Hint> SlicedHintWorker::take() { return std::exchange(m_found, std::nullopt); }

} // namespace cv

#pragma once

#include "cli/Hint.h"

#include <memory>
#include <optional>
#include <string>

namespace cv {

// Hints searched a slice at a time on the frame loop's own thread, where there is no other (the
// browser's): HintWorker's hints, with nothing running between the slices.
class SlicedHintWorker {
public:
    // Starts looking for the next move from where p_moves leave the hunter in the level; false
    // (nothing started) while a search is still running. A player who follows the last way found
    // gets its next move at the next take, without a search.
    bool start(const std::string& p_levelText, std::string p_moves, HintOptions p_options = {});
    bool running() const { return m_search != nullptr; }
    // Searches on for about p_seconds.
    void work(double p_seconds);
    // Drops the search and anything it found.
    void cancel();
    // The hint, once, when the search has ended.
    std::optional<Hint> take();

private:
    std::unique_ptr<HintGuide> m_guide;
    std::unique_ptr<HintInSlices> m_search;
    // The moves the running search started from.
    std::string m_moves;
    std::optional<Hint> m_found;
};

} // namespace cv

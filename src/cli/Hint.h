#pragma once

#include "cli/Solver.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace cv {

struct HintOptions {
    // A hint gives up rather than keep a player waiting or fill the machine.
    long maxStates = 600'000;
    long maxMemoryMB = 256;
    double maxSeconds = 20.0;
    // 0: every core.
    int threads = 0;
    // Throw only while no stake is in the air: many times faster, and on every shipped level as
    // short as the shortest of all.
    bool oneStake = true;
    // Empty: the game's own content folder.
    std::filesystem::path contentDir;
    // Set to stop a search at once.
    const std::atomic<bool>* cancel = nullptr;
};

struct Hint {
    // The next move of a shortest way on (L R U D T), or 0 when there is none to give.
    char move = 0;
    // The way on takes the cross first.
    bool forCross = false;
    // The search stopped at a limit before it could tell (note says which); with a move, the
    // move heads for the exit without the cross.
    bool gaveUp = false;
    // For the player: why there is no move, or what the hint left out.
    std::string note;
    // The whole way on that was found.
    std::string script;
};

// The next move from where p_moves (the simulator's letters, undo included) leave the hunter in
// the level: toward the cross while it is still in the level and can be had, else toward the exit.
Hint findHint(const std::string& p_levelText, const std::string& p_moves, const HintOptions& p_options = {});

// findHint a slice at a time on the caller's thread (see SolveInSlices): the same hint.
class HintInSlices {
public:
    HintInSlices(std::string p_levelText, const std::string& p_moves, const HintOptions& p_options = {});
    ~HintInSlices();
    HintInSlices(const HintInSlices&) = delete;
    HintInSlices& operator=(const HintInSlices&) = delete;

    // Searches on for about p_seconds; true once the hint is known.
    bool step(double p_seconds);
    // The hint, once step has said so.
    const Hint& hint() const { return m_hint; }

private:
    std::string m_levelText;
    SolveOptions m_options;
    std::unique_ptr<SolveInSlices> m_search;
    // What the search for the cross found, once it is over.
    std::optional<SolveResult> m_cross;
    bool m_done = false;
    Hint m_hint;
};

// Hints for one level that remember the way they found: a player who follows it gets the next
// move of it without a new search (what is left of a shortest way is a shortest way on).
class HintGuide {
public:
    explicit HintGuide(std::string p_levelText, HintOptions p_options = {})
        : m_levelText(std::move(p_levelText)), m_options(std::move(p_options)) {}
    Hint next(const std::string& p_moves);
    // The next move without a search, when p_moves follow the way last found.
    std::optional<Hint> known(const std::string& p_moves) const;
    // What a search from p_moves found, for known() to go on from.
    void remember(std::string p_moves, Hint p_found);
    const std::string& levelText() const { return m_levelText; }
    const HintOptions& options() const { return m_options; }

private:
    std::string m_levelText;
    HintOptions m_options;
    // The moves the last search started from, and what it found.
    std::string m_from;
    Hint m_found;
};

// Hints searched on a thread of their own, so the frame loop never waits for one.
class HintWorker {
public:
    HintWorker() = default;
    // Stops a search still running (a player who leaves does not wait for it).
    ~HintWorker() {
        m_cancel = true;
        if (m_thread.joinable()) m_thread.join();
    }
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;

    // Starts looking for the next move from where p_moves leave the hunter in the level; false
    // (nothing started) while a search is still running.
    bool start(const std::string& p_levelText, std::string p_moves, HintOptions p_options = {});
    bool running() const { return m_job && !m_job->done.load(); }
    // The hint, once, when the search has ended.
    std::optional<Hint> take();

private:
    struct Job {
        std::atomic<bool> done = false;
        Hint hint;
    };
    std::atomic<bool> m_cancel = false;
    std::shared_ptr<HintGuide> m_guide;
    std::shared_ptr<Job> m_job;
    // Joined by the destructor before the job and the guide go (the browser's library has no jthread).
    std::thread m_thread;
};

} // namespace cv

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cv {

class Simulation;

// Where a search has got to: every script shorter than `bound` moves has been ruled out.
struct SolveProgress {
    int bound = 0;
    long explored = 0;
    double seconds = 0.0;
};

struct SolveOptions {
    static constexpr long DEFAULT_MAX_STATES = 2'000'000;
    static constexpr int MAX_STEPS_PER_FRAME = 6;

    // Only a completion with the level's cross collected counts.
    bool cross = false;
    // Distinct settled states the search may record before it gives up.
    long maxStates = DEFAULT_MAX_STATES;
    // Empty: the game's own content folder.
    std::filesystem::path contentDir;
    // The moves tried from every state, in this order (ties between equally short scripts go to
    // the earlier letter).
    std::string moves = "LRUDT";
    // Throw only while none of the hunter's stakes is in the air. Stakes in flight multiply the
    // states more than anything else; the script is then the shortest of those that throw one
    // stake at a time.
    bool oneStakeInFlight = false;
    // Take the states nearer the exit first where the level allows it (see SolveResult::guided);
    // off, the search tries every script in order of length.
    bool towardExit = true;
    // Logic steps in each frame the search runs. One is the simulator's own pace; more save the
    // per-frame work of the scene, at the price of sprite animations advancing in coarser jumps.
    // At most MAX_STEPS_PER_FRAME: a frame must end before a turn can, and the logic clock
    // lands on whole steps only up to six. The script found is replayed at one step per frame
    // either way.
    int stepsPerFrame = 6;
    // The search gives up after this many seconds; 0: never.
    double maxSeconds = 0.0;
    // Each new state's moves are played again on the level loaded afresh, and a state they do
    // not bring back, or one an undo does not bring back, is counted (auditMisses) with its
    // differences: a check of the search's undo, many times slower.
    bool audit = false;
    // Set from elsewhere to stop the search at once (it then reports the limit hit).
    const std::atomic<bool>* cancel = nullptr;
    // Worker threads, each with its own game; 0: one for every core.
    int threads = 0;
    // The search gives up once the process holds this much memory; 0: a quarter of the machine's.
    long maxMemoryMB = 0;
    // Moves played from the level's start before the search (the simulator's letters, undo
    // included): the search starts where they leave the hunter.
    std::string startMoves;
    // Told each time the bound grows (from a worker thread).
    std::function<void(const SolveProgress&)> progress;
};

struct SolveResult {
    // The level text could be decoded and the hunter came to rest after the intro.
    bool loaded = false;
    std::string error;
    // The level has a cross; a search for the cross gives up at once without one.
    bool hasCross = false;
    // The search went toward the exit first (the level holds nothing that moves the hunter but
    // his own moves); otherwise it tried all scripts in order of length.
    bool guided = false;
    // Stone that nothing can remove shuts the hunter off from the exit (or the cross).
    bool walledOff = false;
    // A script was found, and playing it on a freshly loaded level wins (with the cross, when
    // asked for).
    bool found = false;
    // Letters for the simulator: L R U D swipes, T throws.
    std::string script;
    // Distinct settled states recorded, the start included.
    long explored = 0;
    // States whose moves were all tried.
    long expanded = 0;
    // Moves tried, replays included.
    long movesRun = 0;
    long framesRun = 0;
    // Times the level had to be rebuilt and replayed from the start because undo did not land on
    // the expected state.
    long rebuilds = 0;
    // Accepted moves that did not take exactly one undo point; not searched further.
    long irregularMoves = 0;
    // States that replaying their moves did not bring back; not searched further.
    long lostStates = 0;
    // With SolveOptions::audit: new states that their moves played afresh did not bring back,
    // and the first few of them with their differences.
    long auditMisses = 0;
    std::vector<std::string> auditReports;
    // Wins the search saw that a fresh play of the same moves did not repeat; the search went on.
    long unconfirmedWins = 0;
    // The search gave up: at the state limit, or (memoryHit too) at the memory limit.
    bool limitHit = false;
    bool memoryHit = false;
    bool timeHit = false;
    double seconds = 0.0;
    int threads = 0;
    long maxMemoryMB = 0;
    // What the search's own tables hold for each state recorded.
    double bytesPerState = 0.0;
    // The most the process held while the search ran, as far as it looked (every few thousand
    // states); 0 where the system does not say.
    long peakMemoryMB = 0;
};

// Search over the settled states of a level, run by the game itself in search mode: each state's
// children are made by trying every move and undoing it. States are taken in order of the shortest
// script that could still win through them, so the win found is a shortest one. Worker threads
// share the states, each walking its own copy of the level.
SolveResult solve(const std::string& p_levelText, const SolveOptions& p_options = {});

// The same search on the caller's thread, a slice at a time, for a frame loop with no thread to
// spare (the browser's). It finds what solve() with one thread finds; its time limit counts the
// slices' time only.
class SolveInSlices {
public:
    SolveInSlices(std::string p_levelText, SolveOptions p_options);
    ~SolveInSlices();
    SolveInSlices(const SolveInSlices&) = delete;
    SolveInSlices& operator=(const SolveInSlices&) = delete;

    // Searches on until about p_seconds have gone (at least one state, or one piece that cannot
    // be cut: making the search's game, loading the level in it); true once the search is over.
    bool step(double p_seconds);
    // What was found, once done.
    SolveResult result() const;

private:
    struct Run;
    std::unique_ptr<Run> m_run;
};

// A hash of everything an undo point holds except the step counter, plus the cross flag when
// p_withCross; p_builtEntities is the number of entities the level was built with. Two settled
// levels with the same hash play on alike. Built entities marked in p_terrain are plain fixed
// terrain, which never moves or turns: only whether it is still there counts, read from the map's
// record of the terrain play changed.
std::uint64_t stateHash(Simulation& p_simulation, bool p_withCross, std::size_t p_builtEntities,
                        const std::vector<bool>& p_terrain = {});

// Everything an undo point and the map's cells hold, a line an entity, for telling two states apart.
std::string describeState(const Simulation& p_simulation);
// The lines of the first description the second lacks ("undo:") and the other way ("fresh:").
std::string stateDifference(const std::string& p_undone, const std::string& p_fresh);

} // namespace cv

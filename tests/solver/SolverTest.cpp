#include "solver/SolverLevels.h"

#include "app/ContentFolder.h"
#include "cli/Simulation.h"
#include "cli/Solver.h"
#include "map/MapController.h"

#include <gtest/gtest.h>

#include "ShippedLevelFiles.h"
#include "entities/Entity.h"

#include <algorithm>

namespace cv::test {
namespace {

// Plays the script on a fresh level, one step per frame, as `sim` does.
bool scriptWins(const std::string& p_level, const std::string& p_script, bool* p_crossCollected = nullptr) {
    Simulation l_sim(contentFolder());
    if (!l_sim.load(p_level, "replay")) return false;
    l_sim.runScript(p_script);
    if (p_crossCollected) {
        const PlayerData& l_record = l_sim.record();
        *p_crossCollected = !l_record.levelData.empty() && l_record.levelData.front().crossCollected;
    }
    return l_sim.completed();
}

SolveOptions withMoves(const std::string& p_moves) {
    SolveOptions l_options;
    l_options.moves = p_moves;
    return l_options;
}

struct KnownShortest {
    const char* name;
    std::string level;
    bool cross;
    std::string script;
};

class SolverShortest : public ::testing::TestWithParam<KnownShortest> {};

TEST_P(SolverShortest, FindsTheShortestScriptAndItWinsWhenReplayed) {
    const KnownShortest& l_case = GetParam();
    SolveOptions l_options;
    l_options.cross = l_case.cross;
    SolveResult l_result = solve(l_case.level, l_options);
    ASSERT_TRUE(l_result.loaded) << l_result.error;
    ASSERT_TRUE(l_result.found);
    EXPECT_EQ(l_result.script, l_case.script);
    EXPECT_FALSE(l_result.limitHit);
    EXPECT_EQ(l_result.unconfirmedWins, 0);
    EXPECT_EQ(l_result.irregularMoves, 0);
    // Every state came back by undo and replay, never by loading the level again.
    EXPECT_EQ(l_result.rebuilds, 0);
    EXPECT_EQ(l_result.lostStates, 0);
    EXPECT_GE(l_result.explored, static_cast<long>(l_case.script.size()));
    EXPECT_GT(l_result.seconds, 0.0);
    bool l_cross = false;
    EXPECT_TRUE(scriptWins(l_case.level, l_result.script, &l_cross));
    if (l_case.cross) {
        EXPECT_TRUE(l_cross);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverShortest,
    ::testing::Values(KnownShortest{"corridor", corridorLevel(), false, "RRRRR"},
                      KnownShortest{"ladder", ladderLevel(), false, "RRRUUR"},
                      KnownShortest{"crossIgnored", crossBehindLevel(), false, "RRRR"},
                      // Back for the cross first: two steps away and two back cost four more.
                      KnownShortest{"crossCollected", crossBehindLevel(), true, "LLRRRRRR"}),
    [](const ::testing::TestParamInfo<KnownShortest>& p_info) { return std::string(p_info.param.name); });

TEST(Solver, ClimbsAStepOnAPeggedStakeWhenJumpingFallsShort) {
    SolveResult l_walking = solve(stepLevel(), withMoves("LRUD"));
    EXPECT_FALSE(l_walking.found);
    EXPECT_FALSE(l_walking.limitHit);

    SolveResult l_result = solve(stepLevel());
    ASSERT_TRUE(l_result.found);
    EXPECT_NE(l_result.script.find('T'), std::string::npos) << l_result.script;
    EXPECT_LT(l_result.script.size(), 12u) << l_result.script;
    EXPECT_TRUE(scriptWins(stepLevel(), l_result.script));
}

TEST(Solver, StakesTheVampireBeforeItReachesTheHunter) {
    // Walking alone, every line of play ends with the hunter bitten.
    SolveResult l_walking = solve(vampireLevel(), withMoves("LRUD"));
    EXPECT_FALSE(l_walking.found);
    EXPECT_FALSE(l_walking.limitHit);

    SolveResult l_result = solve(vampireLevel());
    ASSERT_TRUE(l_result.found);
    const std::string& l_script = l_result.script;
    size_t l_throw = l_script.find('T');
    ASSERT_NE(l_throw, std::string::npos) << l_script;
    // Seven steps to the exit and the throw; the vampire gives no time for more.
    EXPECT_EQ(std::count(l_script.begin(), l_script.end(), 'R'), 7) << l_script;
    EXPECT_EQ(l_script.size(), 8u) << l_script;
    EXPECT_TRUE(scriptWins(vampireLevel(), l_script));
    // Walking into the vampire kills before any undo point; the search still gets back.
    EXPECT_EQ(l_walking.rebuilds, 0);
    EXPECT_EQ(l_result.rebuilds, 0);
}

TEST(Solver, OneStakeAtATimeSearchesFewerStatesAndStillWins) {
    SolveOptions l_all;
    l_all.towardExit = false;
    SolveOptions l_oneStake = l_all;
    l_oneStake.oneStakeInFlight = true;
    for (const std::string& l_level : {vampireLevel(), stepLevel()}) {
        SolveResult l_every = solve(l_level, l_all);
        SolveResult l_restricted = solve(l_level, l_oneStake);
        ASSERT_TRUE(l_restricted.found);
        EXPECT_EQ(l_restricted.script.size(), l_every.script.size());
        EXPECT_LT(l_restricted.explored, l_every.explored);
        EXPECT_TRUE(scriptWins(l_level, l_restricted.script));
    }
}

TEST(Solver, ReportsNoSolutionWhenEveryStateHasBeenSeen) {
    SolveOptions l_blind;
    l_blind.towardExit = false;
    SolveResult l_result = solve(walledOffLevel(), l_blind);
    ASSERT_TRUE(l_result.loaded);
    EXPECT_FALSE(l_result.found);
    EXPECT_FALSE(l_result.limitHit);
    EXPECT_FALSE(l_result.walledOff);
    EXPECT_TRUE(l_result.script.empty());
    // Steps, turns and pegs on both walls: a handful of states, all of them tried.
    EXPECT_GT(l_result.explored, 4);
    EXPECT_EQ(l_result.expanded, l_result.explored);
}

TEST(Solver, SeesAtOnceWhenStoneShutsTheExitOff) {
    SolveResult l_result = solve(walledOffLevel());
    EXPECT_TRUE(l_result.walledOff);
    EXPECT_FALSE(l_result.found);
    EXPECT_EQ(l_result.explored, 1);

    // The cross behind stone, the exit in the open: only the search for the cross gives up.
    const std::string l_level = pictureLevel({
        "##########",
        "#+#P...E.#",
        "##########",
    });
    EXPECT_TRUE(solve(l_level).found);
    SolveOptions l_cross;
    l_cross.cross = true;
    EXPECT_TRUE(solve(l_level, l_cross).walledOff);
}

TEST(Solver, StopsAtTheStateLimit) {
    SolveOptions l_options;
    l_options.maxStates = 3;
    SolveResult l_result = solve(corridorLevel(), l_options);
    EXPECT_FALSE(l_result.found);
    EXPECT_TRUE(l_result.limitHit);
    EXPECT_EQ(l_result.explored, 3);
}

TEST(Solver, GivesUpAtOnceOnTheCrossOfALevelWithoutOne) {
    SolveOptions l_options;
    l_options.cross = true;
    SolveResult l_result = solve(corridorLevel(), l_options);
    ASSERT_TRUE(l_result.loaded);
    EXPECT_FALSE(l_result.hasCross);
    EXPECT_FALSE(l_result.found);
    EXPECT_FALSE(l_result.limitHit);
    EXPECT_EQ(l_result.expanded, 0);

    EXPECT_TRUE(solve(crossBehindLevel(), l_options).hasCross);
}

TEST(Solver, ReportsALevelThatCannotBePlayed) {
    SolveResult l_garbage = solve("{ this is no level");
    EXPECT_FALSE(l_garbage.loaded);
    EXPECT_FALSE(l_garbage.error.empty());

    SolveResult l_noHunter = solve(pictureLevel({"#####", "#..E#", "#####"}));
    EXPECT_FALSE(l_noHunter.loaded);
    EXPECT_FALSE(l_noHunter.error.empty());
}

TEST(Solver, OneFramePerStepFindsTheSameScript) {
    SolveOptions l_options;
    l_options.stepsPerFrame = 1;
    for (const std::string& l_level : {ladderLevel(), vampireLevel()})
        EXPECT_EQ(solve(l_level, l_options).script, solve(l_level).script);
}

TEST(Solver, ReportsEachNewBound) {
    std::vector<SolveProgress> l_reports;
    SolveOptions l_options;
    l_options.progress = [&l_reports](const SolveProgress& p_progress) { l_reports.push_back(p_progress); };
    SolveResult l_result = solve(vampireLevel(), l_options);
    ASSERT_TRUE(l_result.found);
    ASSERT_FALSE(l_reports.empty());
    // Seven cells from the exit: no script is shorter than seven, and seven do not do.
    EXPECT_EQ(l_reports.front().bound, 7);
    EXPECT_EQ(l_reports.front().explored, 1);
    EXPECT_EQ(l_reports.back().bound, static_cast<int>(l_result.script.size()));
    for (size_t i = 1; i < l_reports.size(); ++i) {
        EXPECT_GT(l_reports[i].bound, l_reports[i - 1].bound);
        EXPECT_GE(l_reports[i].explored, l_reports[i - 1].explored);
    }
}

TEST(Solver, HeadsForTheExitForAScriptJustAsShort) {
    SolveOptions l_blind;
    l_blind.towardExit = false;
    for (const std::string& l_level : {ladderLevel(), stepLevel(), vampireLevel(), crossBehindLevel()}) {
        SolveResult l_guided = solve(l_level);
        SolveResult l_every = solve(l_level, l_blind);
        EXPECT_TRUE(l_guided.guided);
        EXPECT_FALSE(l_every.guided);
        ASSERT_TRUE(l_guided.found && l_every.found);
        EXPECT_EQ(l_guided.script.size(), l_every.script.size()) << l_guided.script << " " << l_every.script;
        EXPECT_LT(l_guided.explored, l_every.explored);
    }
    SolveOptions l_cross;
    l_cross.cross = true;
    EXPECT_EQ(solve(crossBehindLevel(), l_cross).script, "LLRRRRRR");
}

TEST(Solver, CountsTheSwapStatueAsAWayAcross) {
    // Spikes fill the gap the hunter cannot jump; a stake flies over it and strikes the statue,
    // which trades places with him. He waits for it with throws.
    const std::string l_level = pictureLevel({
        "############",
        "#P.....S.E.#",
        "####^^^#####",
        "############",
    });
    SolveResult l_guided = solve(l_level);
    SolveOptions l_blind;
    l_blind.towardExit = false;
    SolveResult l_every = solve(l_level, l_blind);
    EXPECT_TRUE(l_guided.guided);
    ASSERT_TRUE(l_guided.found && l_every.found);
    EXPECT_EQ(l_guided.script.size(), l_every.script.size()) << l_guided.script << " " << l_every.script;
    EXPECT_EQ(l_guided.script.substr(l_guided.script.size() - 2), "RR") << l_guided.script;
    EXPECT_TRUE(scriptWins(l_level, l_guided.script));
    EXPECT_LT(l_guided.explored, l_every.explored);
}

class StateHashTest : public ::testing::Test {
protected:
    void start(const std::string& p_level) {
        ASSERT_TRUE(sim.load(p_level, "hash"));
        ASSERT_TRUE(sim.runUntilSettled());
        built = sim.entities().size();
    }
    std::uint64_t hash() { return stateHash(sim, false, built); }
    void play(const std::string& p_script) { ASSERT_TRUE(sim.runScript(p_script)); }

    Simulation sim{contentFolder()};
    size_t built = 0;
};

TEST_F(StateHashTest, IgnoresTheStepCounterAndARefusedMove) {
    start(corridorLevel());
    std::uint64_t l_start = hash();
    sim.frames(20);
    EXPECT_EQ(hash(), l_start);
    // A swipe into the ceiling leaves its direction on the hunter until the next step.
    sim.press('U');
    EXPECT_EQ(sim.undoPoints(), 0);
    EXPECT_EQ(hash(), l_start);
}

TEST_F(StateHashTest, ChangesWithAMoveAndComesBackWithItsUndo) {
    start(corridorLevel());
    std::uint64_t l_start = hash();
    play("R");
    EXPECT_NE(hash(), l_start);
    sim.map().undo();
    EXPECT_EQ(hash(), l_start);
}

TEST_F(StateHashTest, TellsTheFacingApartButNotTheWayIn) {
    // Both end one cell right of the start after three steps, so the walk phases agree.
    start(corridorLevel());
    play("RRL");
    std::uint64_t l_facingLeft = hash();
    start(corridorLevel());
    play("RLR");
    EXPECT_NE(hash(), l_facingLeft);
    start(corridorLevel());
    play("RRL");
    EXPECT_EQ(hash(), l_facingLeft);
}

TEST_F(StateHashTest, LeavesOutAStakeThatCanDoNothingMore) {
    // Against the wall, a stake pins at once; a second one finds the peg already there and
    // breaks, which changes nothing that can matter.
    start(pictureLevel({
        "#####",
        "#.P##",
        "#####",
    }));
    play("T");
    std::uint64_t l_oneStake = hash();
    size_t l_entities = sim.entities().size();
    play("T");
    EXPECT_GT(sim.entities().size(), l_entities);
    EXPECT_EQ(hash(), l_oneStake);
}

// Level 19: a stake knocks the skeleton's head off as the hunter wades the sand. The game's own
// undo leaves the head lost and puts the cross into its cell; the search's undo must give back the
// state the moves reach when played afresh, and its hash must tell a headless skeleton apart.
class ExactUndoTest : public ::testing::Test {
protected:
    static constexpr const char* BEFORE_THE_HIT = "RRRTR";
    static constexpr const char* THE_HIT = "RRRTRR";

    static std::string level() { return readText(contentFolder() / "levels" / "19_bones_in_sand.json"); }
    // A level at the search's pace with the moves played; p_exact: its undo is the search's.
    static std::unique_ptr<Simulation> played(const std::string& p_moves, bool p_exact) {
        auto l_sim = std::make_unique<Simulation>(contentFolder());
        l_sim->setSearchMode(true);
        l_sim->setStepsPerFrame(6);
        EXPECT_TRUE(l_sim->load(level(), "exact") && l_sim->runUntilSettled());
        l_sim->map().setExactUndo(p_exact);
        l_sim->runScriptUntilReady(p_moves);
        return l_sim;
    }
};

TEST_F(ExactUndoTest, TheSearchsUndoGivesBackTheStateTheMovesReachAfresh) {
    std::string l_fresh;
    std::uint64_t l_freshHash = 0;
    {
        auto l_sim = played(BEFORE_THE_HIT, true);
        l_fresh = describeState(*l_sim);
        l_freshHash = stateHash(*l_sim, true, l_sim->entities().size());
    }
    for (bool l_exact : {true, false}) {
        auto l_sim = played(THE_HIT, l_exact);
        const std::string l_hit = describeState(*l_sim);
        ASSERT_NE(l_hit.find("head="), std::string::npos) << "the stake takes the head off";
        l_sim->map().undo();
        const std::string l_undone = describeState(*l_sim);
        const size_t l_built = l_sim->entities().size();
        if (l_exact) {
            EXPECT_TRUE(l_undone == l_fresh) << stateDifference(l_undone, l_fresh);
            EXPECT_EQ(stateHash(*l_sim, true, l_built), l_freshHash);
            // And it plays on alike: the hit again.
            l_sim->runScriptUntilReady("R");
            EXPECT_TRUE(describeState(*l_sim) == l_hit) << stateDifference(describeState(*l_sim), l_hit);
        } else {
            // The game's own undo, as its rules have it: the head stays lost, the cross enters its cell.
            EXPECT_FALSE(l_undone == l_fresh);
            EXPECT_NE(stateHash(*l_sim, true, l_built), l_freshHash);
        }
    }
}

TEST(Solver, EveryStateItReachesByUndoIsTheStateItsMovesReachAfresh) {
    // Part way along a way with the cross (the skeleton, the sand, the stakes all ahead), every
    // state found is played again from the start and compared.
    SolveOptions l_options;
    l_options.startMoves = "RRRRRUUTURURURRRRRRR";
    l_options.cross = true;
    l_options.oneStakeInFlight = true;
    l_options.audit = true;
    l_options.threads = 2;
    const std::string l_level = readText(contentFolder() / "levels" / "19_bones_in_sand.json");
    SolveResult l_result = solve(l_level, l_options);
    ASSERT_TRUE(l_result.found) << l_result.explored;
    EXPECT_EQ(l_result.auditMisses, 0) << (l_result.auditReports.empty() ? "" : l_result.auditReports.front());
    EXPECT_EQ(l_result.lostStates, 0);
    EXPECT_EQ(l_result.unconfirmedWins, 0);
    EXPECT_EQ(l_result.script.size(), 23u) << l_result.script;
    bool l_cross = false;
    EXPECT_TRUE(scriptWins(l_level, l_options.startMoves + l_result.script, &l_cross));
    EXPECT_TRUE(l_cross);
}

} // namespace
} // namespace cv::test

/*
 * Exercises the sim command through runSimCommand with string streams, through its helpers
 * directly, and once as a real process. The fixture writes levels to a folder of its own, runs the
 * command and keeps what it wrote to both streams. The tests then read the JSON dump from the
 * output stream, and errors or trace lines from the error stream. Status 2 stands for input that
 * could not be used; a run that was capped, or in which the hunter died, still gives 0.
 */
#include "cli/SimCommand.h"

#include "entities/HunterFixture.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace cv::test {
namespace {

using ordered_json = nlohmann::ordered_json;

class SimCommandTest : public ::testing::Test {
protected:
    SimCommandTest() {
        // Googletest builds a new fixture for each test, so the counter separates tests within one
        // process and the process id separates test programs running at the same time.
        static std::atomic<int> s_counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("cv-sim-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_dir);
    }
    ~SimCommandTest() override {
        // The overload with an error code does not throw, which matters in a destructor: an
        // exception leaving it would end the whole test program.
        std::error_code l_ignored;
        std::filesystem::remove_all(m_dir, l_ignored);
    }

    std::string file(const std::string& p_name, const std::string& p_text) {
        std::filesystem::path l_path = m_dir / p_name;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is handed to the command.
        std::ofstream(l_path) << p_text;
        return l_path.string();
    }
    int run(std::vector<std::string> p_args) {
        // Both streams are emptied first, so a test that calls run several times sees only the
        // latest run, and must copy earlier output if it wants to compare.
        m_out.str("");
        m_err.str("");
        return runSimCommand(p_args, CRYPTVIGIL_CONTENT_DIR, m_out, m_err);
    }
    // Parsing throws when the output is not a single JSON value, which fails the calling test.
    ordered_json output() const { return ordered_json::parse(m_out.str()); }
    // A newline at the very end adds no empty entry, so the size is the number of lines written.
    std::vector<std::string> errorLines() const {
        std::vector<std::string> l_lines;
        std::istringstream l_in(m_err.str());
        for (std::string l_line; std::getline(l_in, l_line);) l_lines.push_back(l_line);
        return l_lines;
    }

    std::filesystem::path m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Rows are drawn from the top, but y counts from 1 at the bottom: the hunter in the middle of
// three rows stands at x 1, y 2, with the floor at y 1.
const std::vector<std::string> FLAT = {"........", ".P......", "########"};

TEST(MoveScript, dropsWhiteSpaceAndCommasAndRefusesOtherLetters) {
    EXPECT_EQ(parseMoveScript("L R,U\n\tD ,T,Z V"), "LRUDTZV");
    EXPECT_EQ(parseMoveScript(""), "");
    for (const char* l_bad : {"RRx", "R-L", "r"}) {
        std::string l_error;
        EXPECT_FALSE(parseMoveScript(l_bad, &l_error)) << l_bad;
        EXPECT_NE(l_error.find("unknown move letter"), std::string::npos) << l_error;
    }
    // Positions count from 0 in the text as typed, with commas and blanks included: in "L, Q" the
    // L is 0, the comma 1, the blank 2 and the Q 3.
    std::string l_error;
    parseMoveScript("L, Q", &l_error);
    EXPECT_NE(l_error.find("'Q' at position 3"), std::string::npos) << l_error;
}

TEST(MetaValues, keepTheirTypesAndPositionsBecomePairs) {
    MetaValues l_values;
    l_values.set(MetaKey::ROTATION, 90.5f);
    l_values.set(MetaKey::COUNT, 3);
    // The clip index and the count both hold 3, but only the index goes through the naming
    // function; the count stays a number. The keys come out as animation, count, open, rotation,
    // not in the order they were set.
    l_values.set(MetaKey::ANIMATION, AnimationIndex{3});
    l_values.set(MetaKey::OPEN, Vec2(-1, 0));
    ordered_json l_json = metaValuesJson(l_values, [](int p_clip) { return p_clip == 3 ? "PINNED" : "?"; });
    EXPECT_EQ(l_json.dump(), R"({"animation":"PINNED","count":3,"open":[-1,0],"rotation":90.5})");
    EXPECT_TRUE(l_json["rotation"].is_number_float());
}

TEST_F(SimCommandTest, aFileThatCannotBeReadOrDecodedIsOneLineAndStatusTwo) {
    std::string l_missing = (m_dir / "missing.json").string();
    std::string l_garbled = file("garbled.json", "{\"level\": {\"width\": 3,");
    std::string l_noLayers = file("nolayers.json", R"({"level": {"width": 3, "height": 2}})");
    // Four ways to fail: no such file, JSON cut off in the middle, valid JSON without layers, and
    // a folder in place of a file. Each must give one line that names the path.
    for (const std::string& l_path : {l_missing, l_garbled, l_noLayers, m_dir.string()}) {
        SCOPED_TRACE(l_path);
        EXPECT_EQ(run({l_path, "--moves", "R"}), 2);
        EXPECT_TRUE(m_out.str().empty());
        ASSERT_EQ(errorLines().size(), 1u) << m_err.str();
        EXPECT_NE(errorLines()[0].find(l_path), std::string::npos);
    }
}

TEST_F(SimCommandTest, badArgumentsAndBadLettersAreStatusTwo) {
    std::string l_level = file("flat.json", pictureLevel(FLAT));
    // In turn: no level at all, an option without its value, an unknown option, two levels, and a
    // script whose last letter is bad. The good letters before the Q produce no dump.
    for (const std::vector<std::string>& l_args :
         {std::vector<std::string>{}, {l_level, "--moves"}, {l_level, "--fast"}, {l_level, l_level},
          {l_level, "--moves", "RRQ"}}) {
        SCOPED_TRACE(::testing::PrintToString(l_args));
        EXPECT_EQ(run(l_args), 2);
        EXPECT_TRUE(m_out.str().empty());
        EXPECT_FALSE(m_err.str().empty());
    }
}

TEST_F(SimCommandTest, printsOneObjectWithTheLevelAsItStands) {
    std::string l_level = file("flat.json", pictureLevel(FLAT, "flatland"));
    ASSERT_EQ(run({l_level, "--moves", "R, R"}), 0) << m_err.str();
    std::string l_text = m_out.str();
    // Line breaks inside JSON strings are escaped, so a single raw newline means that the dump is
    // on one line and that the line is ended.
    EXPECT_EQ(std::count(l_text.begin(), l_text.end(), '\n'), 1);
    ordered_json l_out = output();
    std::vector<std::string> l_keys;
    for (const auto& l_item : l_out.items()) l_keys.push_back(l_item.key());
    // The ordered JSON type keeps keys as they were written, so this fixes their order as well as
    // their names.
    EXPECT_EQ(l_keys, (std::vector<std::string>{"level", "state", "paused", "turnFrames", "undoPoints", "complete",
                                                "failed", "playerWalkPhase", "enemyWalkPhase", "record", "hunter",
                                                "entities", "cells", "sounds", "log", "capped"}));
    EXPECT_EQ(l_out["level"], "flatland");
    EXPECT_EQ(l_out["state"], "IDLE");
    EXPECT_EQ(l_out["paused"], false);
    EXPECT_EQ(l_out["undoPoints"], 2);
    // 45 frames of intro plus 6 for each of the two moves gives 57.
    EXPECT_EQ(l_out["turnFrames"], 45 + 2 * 6) << "intro steps and two turns of moving";
    EXPECT_EQ(l_out["playerWalkPhase"], 0);
    EXPECT_EQ(l_out["enemyWalkPhase"], 0);
    EXPECT_EQ(l_out["record"].dump(), PlayerData::firstRun(1).toJson()) << "the storage form";
    EXPECT_EQ(l_out["capped"], false);

    // The hunter field is an index into the entities array, not a copy of the entity. The name
    // still holds the starting cell [1,2], while x has gone from 1 to 3.
    const ordered_json& l_hunter = l_out["entities"][l_out["hunter"].get<size_t>()];
    EXPECT_EQ(l_hunter["class"], "Player");
    EXPECT_EQ(l_hunter["name"], "PlayerMC[1,2]");
    EXPECT_EQ(l_hunter["x"], 3);
    EXPECT_EQ(l_hunter["y"], 2);
    EXPECT_EQ(l_hunter["looking"], ordered_json::array({1, 0}));
    EXPECT_EQ(l_hunter["deathDiving"], false);
    EXPECT_FALSE(l_out["entities"][0].contains("deathDiving")) << "walls are no characters";
    EXPECT_EQ(l_out["entities"][0]["class"], "TiledWall");

    // Cells: layers in order, (x, y) within a layer, each naming the entity standing there.
    const ordered_json& l_cells = l_out["cells"];
    // Eight floor tiles and the hunter.
    ASSERT_EQ(l_cells.size(), 9u);
    for (size_t i = 0; i < l_cells.size(); ++i) {
        const ordered_json& l_cell = l_cells[i];
        const ordered_json& l_entity = l_out["entities"][l_cell[3].get<size_t>()];
        EXPECT_EQ(l_entity["layer"], l_cell[0]);
        EXPECT_EQ(l_entity["x"], l_cell[1]);
        EXPECT_EQ(l_entity["y"], l_cell[2]);
        if (i > 0) {
            // JSON arrays compare element by element, so this one check covers layer, then x, then
            // y. It is strict, so a repeated cell fails too.
            EXPECT_LT(l_cells[i - 1], l_cell);
        }
    }
    EXPECT_EQ(l_cells.back(), ordered_json::array({1, 3, 2, l_out["hunter"]}));
    EXPECT_EQ(l_out["sounds"], ordered_json::array({"Hunter/Reload", "Hunter/Step", "Hunter/Step"}));
}

TEST_F(SimCommandTest, snapshotValuesAppearTyped) {
    // Without --moves the level is loaded and dumped without any letters played.
    ASSERT_EQ(run({file("door.json", pictureLevel({"......", "....d.", ".P....", "######"}))}), 0) << m_err.str();
    ordered_json l_out = output();
    auto l_door = std::find_if(l_out["entities"].begin(), l_out["entities"].end(),
                               [](const ordered_json& p_e) { return p_e["class"] == "Door"; });
    ASSERT_NE(l_door, l_out["entities"].end());
    const ordered_json& l_open = (*l_door)["values"]["open"];
    ASSERT_TRUE(l_open.is_array()) << l_open;
    EXPECT_EQ(l_open.size(), 2u);
    // A whole component is written as an integer, without a decimal point.
    EXPECT_TRUE(l_open[0].is_number_integer());
}

TEST_F(SimCommandTest, traceWritesALinePerTurnAndTheRunIsDeterministic) {
    std::string l_level = file("flat.json", pictureLevel(FLAT));
    ASSERT_EQ(run({l_level, "--moves", "RTLZ", "--trace"}), 0);
    std::string l_first = m_out.str();
    std::vector<std::string> l_lines = errorLines();
    // Four letters give five lines because the shot is followed by a reload turn of its own. Turns
    // count from 1 and include that reload, so L is turn 4. The undo is no turn and is named by
    // its place in the script, counted from 0, so Z is letter 3.
    ASSERT_EQ(l_lines.size(), 5u) << m_err.str();
    EXPECT_EQ(l_lines[0].rfind("turn 1 (R): hunter [2,2]", 0), 0u) << l_lines[0];
    EXPECT_EQ(l_lines[1].rfind("turn 2 (T)", 0), 0u) << l_lines[1];
    EXPECT_EQ(l_lines[2].rfind("turn 3 (reload)", 0), 0u) << l_lines[2];
    EXPECT_EQ(l_lines[3].rfind("turn 4 (L): hunter [1,2]", 0), 0u) << l_lines[3];
    EXPECT_EQ(l_lines[4].rfind("letter 3 (Z): undo", 0), 0u) << l_lines[4];

    // Without --trace the error stream must stay empty, and the dump must match the traced run
    // byte for byte.
    ASSERT_EQ(run({l_level, "--moves", "RTLZ"}), 0);
    EXPECT_EQ(m_out.str(), l_first) << "tracing changes nothing, and the same run gives the same dump";
    EXPECT_TRUE(m_err.str().empty());
}

TEST_F(SimCommandTest, fallsAreTurnsOfTheirOwnInTheTrace) {
    // The hunter starts at [2,4] on top of a pillar. R takes it over the edge to [3,4], and the
    // floor at y 1 stops it at [3,2], so one letter makes one move and two falls. The state after
    // "then" goes back to IDLE only on the last of them.
    std::string l_level = file("edge.json", pictureLevel({"..P...", "..#...", "..#...", "######"}));
    ASSERT_EQ(run({l_level, "--moves", "R", "--trace"}), 0);
    std::vector<std::string> l_lines = errorLines();
    ASSERT_EQ(l_lines.size(), 3u) << m_err.str();
    EXPECT_EQ(l_lines[0].rfind("turn 1 (R): hunter [3,4] sink 0, then PLAYER_MOVE", 0), 0u) << l_lines[0];
    EXPECT_EQ(l_lines[1].rfind("turn 2 (fall): hunter [3,3]", 0), 0u) << l_lines[1];
    EXPECT_EQ(l_lines[2].rfind("turn 3 (fall): hunter [3,2] sink 0, then IDLE", 0), 0u) << l_lines[2];
}

TEST_F(SimCommandTest, aLevelThatNeverWaitsForInputIsCappedWithAMessage) {
    std::string l_level = file("nohunter.json", pictureLevel({"......", "######"}));
    // The cap ends the wait for a hunter who is not there. It is reported inside the dump with
    // status 0, and the message names the letter that could not be played, counted from 0.
    ASSERT_EQ(run({l_level, "--moves", "RL"}), 0);
    ordered_json l_out = output();
    EXPECT_EQ(l_out["capped"], true);
    EXPECT_NE(l_out["message"].get<std::string>().find("letter 0 (R)"), std::string::npos) << l_out["message"];
    EXPECT_TRUE(l_out["hunter"].is_null());
}

TEST_F(SimCommandTest, theLevelEndsAreReported) {
    // The exit is one step away, so letters are left over when the level completes; the run must
    // still end normally.
    ASSERT_EQ(run({file("exit.json", pictureLevel({"......", ".PE...", "######"})), "--moves", "RRR"}), 0);
    ordered_json l_out = output();
    EXPECT_EQ(l_out["complete"], true);
    EXPECT_EQ(l_out["paused"], true);
    EXPECT_EQ(l_out["state"], "PAUSE");

    ASSERT_EQ(run({file("spikes.json", pictureLevel({"......", ".P^...", "######"})), "--moves", "R"}), 0);
    l_out = output();
    EXPECT_EQ(l_out["failed"], true);
    EXPECT_EQ(l_out["entities"][l_out["hunter"].get<size_t>()]["active"], false);

    // The same deadly step followed by V: the hunter is active again and back at x 1, so reviving
    // also takes back the move that killed it.
    ASSERT_EQ(run({file("spikes.json", pictureLevel({"......", ".P^...", "######"})), "--moves", "RV"}), 0);
    l_out = output();
    EXPECT_EQ(l_out["failed"], false);
    EXPECT_EQ(l_out["entities"][l_out["hunter"].get<size_t>()]["active"], true);
    EXPECT_EQ(l_out["entities"][l_out["hunter"].get<size_t>()]["x"], 1);
}

// Random moves, deaths revived, then every move undone: the level is as it was at the start.
TEST_F(SimCommandTest, undoingEveryRandomMoveRestoresTheStartingDump) {
    const std::vector<std::string> ROWS = {
        "..............",
        ".......H......",
        "..C....H...W..",
        "..####.H#####.",
        ".P.....H..^...",
        "##QQ#########.",
        "##############",
    };
    // Sounds and log record what happened during the run, so they differ after 40 moves even when
    // the level itself is fully restored.
    auto l_comparable = [](Simulation& p_sim) {
        ordered_json l_dump = dumpSimulation(p_sim);
        l_dump.erase("sounds");
        l_dump.erase("log");
        // Never lowered by undo: they count the steps, undos and revives themselves.
        for (const char* l_lifetime : {"headWalkStepCount", "undoCount", "reviveCount"}) l_dump["record"].erase(l_lifetime);
        return l_dump;
    };
    for (unsigned l_seed = 1; l_seed <= 6; ++l_seed) {
        SCOPED_TRACE(l_seed);
        HunterContent l_content;
        Simulation l_sim(l_content.dir());
        ASSERT_TRUE(l_sim.load(pictureLevel(ROWS), "property"));
        ASSERT_TRUE(l_sim.runUntilSettled());
        ordered_json l_start = l_comparable(l_sim);

        // The standard fixes the numbers this generator gives for a seed, and the plain remainder
        // adds no library-specific distribution, so the seed shown by a failure replays the same
        // letters.
        std::mt19937 l_random(l_seed);
        const std::string LETTERS = "LRUDT";
        // One runner is kept for the whole sequence and fed a letter at a time, so the test can
        // look at the simulation between moves.
        ScriptRunner l_runner(l_sim);
        for (int i = 0; i < 40; ++i) {
            std::string l_letter(1, LETTERS[l_random() % LETTERS.size()]);
            // A dead hunter is revived before anything else is played. The drawn letter is
            // dropped, but that turn of the loop is still used up.
            if (l_sim.failed()) l_letter = "V";
            ASSERT_TRUE(l_runner.run(l_letter));
        }
        // A death on the fortieth move comes after the last check in the loop, so it is revived
        // here before the undoing starts.
        if (l_sim.failed()) {
            ASSERT_TRUE(l_runner.run("V"));
        }
        while (l_sim.undoPoints() > 0) ASSERT_TRUE(l_runner.run("Z"));
        // The indented form puts values on lines of their own, so a mismatch shows which ones
        // differ.
        EXPECT_EQ(l_comparable(l_sim).dump(1), l_start.dump(1));
    }
}

TEST_F(SimCommandTest, theCommandLineToolRunsItHeadless) {
    const char* l_buildDir = std::getenv("CRYPTVIGIL_BUILD_DIR");
    // The tool is only found through this variable, so the test is skipped rather than failed when
    // it is run outside the build.
    if (!l_buildDir) GTEST_SKIP() << "CRYPTVIGIL_BUILD_DIR is not set";
    std::filesystem::path l_tool = std::filesystem::path(l_buildDir) / "cryptvigil";
    std::string l_good = file("flat.json", pictureLevel(FLAT));
    std::string l_bad = file("bad.json", "not json");
    std::string l_outFile = (m_dir / "out.txt").string();
    std::string l_errFile = (m_dir / "err.txt").string();
    auto l_run = [&](const std::string& p_args) {
        // The shell gives back a wait status, not the exit code itself. The code is unpacked from
        // it, and a process ended by a signal counts as -1. Each run truncates both files, so they
        // hold the latest run only.
        int l_status = std::system((l_tool.string() + " sim " + p_args + " >" + l_outFile + " 2>" + l_errFile).c_str());
        return WIFEXITED(l_status) ? WEXITSTATUS(l_status) : -1;
    };
    auto l_read = [](const std::string& p_path) {
        std::ifstream l_in(p_path);
        return std::string(std::istreambuf_iterator<char>(l_in), {});
    };
    // The inner quotes make the shell pass the moves, blank included, as one argument.
    EXPECT_EQ(l_run(l_good + " --moves 'R R'"), 0);
    EXPECT_EQ(ordered_json::parse(l_read(l_outFile))["undoPoints"], 2);
    EXPECT_EQ(l_run(l_bad), 2);
    std::string l_error = l_read(l_errFile);
    EXPECT_EQ(std::count(l_error.begin(), l_error.end(), '\n'), 1) << l_error;
    EXPECT_NE(l_error.find("bad.json"), std::string::npos);
    EXPECT_TRUE(l_read(l_outFile).empty());
}

} // namespace
} // namespace cv::test

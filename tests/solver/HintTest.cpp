// Hints: following them alone wins every shipped level with its cross in the shipped solution's
// length; a level that can no longer be won gets none.

#include "solver/SolverLevels.h"

#include "app/ContentFolder.h"
#include "progress/PlayerData.h"
#include "cli/Hint.h"
#include "cli/Simulation.h"

#include "ShippedLevelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace cv::test {
namespace {

namespace fs = std::filesystem;

std::string lettersOf(const std::string& p_script) {
    std::string l_letters;
    for (char c : p_script)
        if (std::isalpha(static_cast<unsigned char>(c))) l_letters += c;
    return l_letters;
}

// The levels whose cross a hint's search settles in a few seconds, from the start or, where that
// takes longer or lies past the hint's cap, after the first moves of the shipped way: the
// gatehouse after 24 (2.1 million states from its start), the galvanic hall after 10 (26 s from
// its start), the brides' hall after 12 (90 s and 555,000 states from its start), the last
// antechamber after 45, the blade in the dark after 20 and the statue's vigil after 15 (past the
// cap from their starts). Where the hints find a way shorter than the shipped one, its length is
// given. Left out: the King Mummy, whose teleports end on animations the search's long frames
// run too fast (it needs the game's own pace and 277,000 states).
struct ShippedHint {
    const char* level;
    // Moves of the shipped solution played before the hints take over.
    size_t shippedPrefix;
    // The length of the way the hints lead, where it is not the shipped script's: a shorter way
    // found since, or a longer one where the hints throw one stake at a time and the shipped
    // script needs two in the air.
    size_t shortest = 0;
    // Followed in the sanitizers' build too, many times slower; the others there only in Release.
    bool sanitized = false;
};

// No time cap and room in memory (a sanitizer's build holds far more): the way found must not
// depend on how busy the machine is.
HintOptions untimed() {
    HintOptions l_options;
    l_options.maxSeconds = 0.0;
    l_options.maxMemoryMB = 8192;
    // Past the player's cap, so that the levels whose start lies beyond it are followed too.
    l_options.maxStates = 3'000'000;
    return l_options;
}

class HintFollowing : public ::testing::TestWithParam<ShippedHint> {};

TEST_P(HintFollowing, LeadsToTheCrossAndTheExitInTheShippedLength) {
#ifdef CRYPTVIGIL_SANITIZED
    if (!GetParam().sanitized) GTEST_SKIP() << "followed in the Release build";
#endif
    const fs::path l_dir = contentFolder() / "levels";
    const std::string l_level = readText(l_dir / (std::string(GetParam().level) + ".json"));
    const std::string l_shipped = lettersOf(readText(l_dir / (std::string(GetParam().level) + ".solution")));
    std::string l_moves = l_shipped.substr(0, GetParam().shippedPrefix);
    HintGuide l_guide(l_level, untimed());
    const size_t l_length = GetParam().shortest ? GetParam().shortest : l_shipped.size();
    while (l_moves.size() < l_length) {
        Hint l_hint = l_guide.next(l_moves);
        ASSERT_NE(l_hint.move, 0) << "no hint after " << l_moves << ": " << l_hint.note;
        EXPECT_TRUE(l_hint.forCross) << "the cross first, after " << l_moves;
        l_moves += l_hint.move;
        Simulation l_sim(contentFolder());
        ASSERT_TRUE(l_sim.load(l_level, "hint"));
        l_sim.runScript(l_moves);
        if (l_sim.completed()) break;
        ASSERT_FALSE(l_sim.failed()) << l_moves;
    }
    Simulation l_sim(contentFolder());
    ASSERT_TRUE(l_sim.load(l_level, "hint"));
    l_sim.runScript(l_moves);
    EXPECT_TRUE(l_sim.completed()) << l_moves;
    EXPECT_TRUE(l_sim.record().levelData.front().crossCollected) << l_moves;
    EXPECT_EQ(l_moves.size(), l_length) << l_moves;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HintFollowing,
                         ::testing::Values(ShippedHint{"00_gaslight_lane", 0, 0, true}, ShippedHint{"01_night_watch", 0, 0, true},
                                           ShippedHint{"02_first_stake", 0, 0, true}, ShippedHint{"03_crate_drop", 0, 0, true},
                                           ShippedHint{"04_gatehouse", 0}, ShippedHint{"05_acid_and_ash", 0, 0, true},
                                           ShippedHint{"06_the_watcher", 0, 0, true}, ShippedHint{"07_statue_garden", 0, 0, true},
                                           ShippedHint{"08_galvanic_hall", 0}, ShippedHint{"09_blade_lift", 0},
                                           ShippedHint{"10_brides_hall", 0},
                                           ShippedHint{"11_vampire_lord", 0, 60},
                                           ShippedHint{"12_burning_stake", 0, 0, true}, ShippedHint{"13_sinking_sands", 0},
                                           ShippedHint{"14_bones_passage", 0}, ShippedHint{"15_ghosts_descent", 0},
                                           ShippedHint{"16_tomb_door", 0, 0, true}, ShippedHint{"17_burning_bank", 0},
                                           ShippedHint{"18_weighing_hall", 0}, ShippedHint{"19_bones_in_sand", 0, 43},
                                           ShippedHint{"20_last_antechamber", 0}, ShippedHint{"21_statue_alcove", 0, 30},
                                           ShippedHint{"22_blade_in_the_dark", 0}, ShippedHint{"23_spawners_passage", 0},
                                           ShippedHint{"24_statues_vigil", 0}, ShippedHint{"25_mummys_back", 0},
                                           ShippedHint{"26_bridge_you_would_burn", 0}, ShippedHint{"27_the_odd_turn", 0},
                                           ShippedHint{"28_gate_of_weights", 0}),
                         [](const auto& p_info) { return std::string(p_info.param.level).substr(3); });

TEST(Hint, AFreshSearchFromHalfWayAgreesWithTheWayFollowed) {
    const fs::path l_dir = contentFolder() / "levels";
    const std::string l_level = readText(l_dir / "02_first_stake.json");
    const std::string l_shipped = lettersOf(readText(l_dir / "02_first_stake.solution"));
    Hint l_fromStart = findHint(l_level, "", untimed());
    ASSERT_EQ(l_fromStart.script.size(), l_shipped.size());
    const std::string l_half = l_fromStart.script.substr(0, l_shipped.size() / 2);
    Hint l_fromHalf = findHint(l_level, l_half, untimed());
    EXPECT_EQ(l_fromHalf.script.size(), l_shipped.size() - l_half.size());
    EXPECT_TRUE(l_fromHalf.forCross);
}

TEST(Hint, AHunterWalledInByHisOwnCrateGetsNone) {
    // Pushed onto the ladder against the wall, the crate shuts the only way up.
    std::string l_level = pictureLevel({
        "#######",
        "#E....#",
        "####H##",
        "#P.CH##",
        "#######",
    });
    Hint l_hint = findHint(l_level, "RR");
    EXPECT_EQ(l_hint.move, 0) << l_hint.script;
    EXPECT_FALSE(l_hint.gaveUp);
    EXPECT_EQ(l_hint.note, "no way on from here: undo");
}

TEST(Hint, TriesEveryThrowBeforeItSaysThereIsNoWayOn) {
    // The statue's vigil is won only with two stakes in the air at once.
    const std::string l_level = readText(contentFolder() / "levels" / "24_statues_vigil.json");
    HintOptions l_options = untimed();
    l_options.maxStates = 5000;
    Hint l_hint = findHint(l_level, "", l_options);
    EXPECT_NE(l_hint.move, 0) << l_hint.note;
    Simulation l_sim(contentFolder());
    ASSERT_TRUE(l_sim.load(l_level, "hint"));
    l_sim.runScript(l_hint.script);
    EXPECT_TRUE(l_sim.completed()) << l_hint.script;
}

TEST(Hint, SaysWhenItGivesUp) {
    HintOptions l_options;
    l_options.maxStates = 3;
    Hint l_hint = findHint(pictureLevel({"##########", "#+.P...E.#", "##########"}), "", l_options);
    EXPECT_TRUE(l_hint.gaveUp);
    EXPECT_NE(l_hint.note.find("gave up"), std::string::npos) << l_hint.note;
}

} // namespace
} // namespace cv::test

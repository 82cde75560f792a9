/*
 * Calls the achievement methods of GameServiceController and checks what reaches a fake provider
 * and what is stored in the settings. One-shot achievements and All Crosses keep a stored flag
 * that stops a second report, while those tied to a counter keep none and go out whenever their
 * check finds the count reached. The Achievements fixture configures provider ids and signs in
 * before its tests; tests on the plain GameServicesFixture start signed out and with the default
 * ids. Reports pile up in the provider, so tests with several cases clear them between cases.
 */
#include "GameServicesFixture.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace cv::test {

namespace {

// The name does double duty: it is the settings key of the flag and, through idOf, the source of
// the expected provider id.
struct OneShot {
    const char* name;
    std::function<void(GameServiceController&)> earn;
};

// Holds the achievements that a single call earns. All Crosses also keeps a flag, but it depends
// on the level data and has its own test. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::vector<OneShot>& oneShots() {
    static const std::vector<OneShot> s_cases = {
        {"Pharaoh Slayer", [](GameServiceController& p_c) { p_c.defeatPharaoh(); }},
        {"Share", [](GameServiceController& p_c) { p_c.sharedContent(); }},
        {"Revive", [](GameServiceController& p_c) { p_c.incrementReviveCount(); }},
        {"Thanks for Caring", [](GameServiceController& p_c) { p_c.unlockThanksAchievement(); }},
        {"Undo", [](GameServiceController& p_c) { p_c.incrementUndoCount(); }},
    };
    return s_cases;
}

// The prefix makes the id differ from the name, so a report sent under the bare name would fail
// the tests.
std::string idOf(const std::string& p_name) { return "provider-id-" + p_name; }

} // namespace

class Achievements : public GameServicesFixture {
protected:
    // The names must match those the controller knows, since configure refuses others with a
    // warning.
    Achievements() {
        nlohmann::json l_ids = nlohmann::json::object();
        for (const char* l_name : {"Pharaoh Slayer", "All Crosses", "Share", "Slay 100 Vampires", "Revive",
                                   "Thanks for Caring", "Stand On Heads", "Undo", "Mummy Slayer"})
            l_ids[l_name] = idOf(l_name);
        controller.configure(nlohmann::json{{"achievementIds", l_ids}});
        signIn();
    }
};

TEST_F(Achievements, EachOneShotIsReportedOnceWithItsProviderIdAndRemembered) {
    for (const OneShot& l_case : oneShots()) {
        provider.reports.clear();
        // Flushes are counted from here because the settings are shared by all cases. The two
        // calls below may add only one flush, made when the flag is stored.
        int l_flushes = settings.flushCount();
        l_case.earn(controller);
        l_case.earn(controller);
        // Fatal on purpose, as the next lines read the first report.
        ASSERT_EQ(provider.reports.size(), 1u) << l_case.name;
        EXPECT_EQ(provider.reports[0].first, idOf(l_case.name));
        EXPECT_EQ(provider.reports[0].second, 100.0);
        EXPECT_EQ(settings.getInt(l_case.name), 1) << l_case.name;
        EXPECT_EQ(settings.flushCount(), l_flushes + 1) << l_case.name;
    }
}

TEST_F(Achievements, AStoredFlagKeepsTheReportFromGoingOutAgain) {
    struct Case {
        const char* name;
        int stored;
        bool reported;
    };
    // Only the revive flag reads a negative value as not yet reported.
    const std::vector<Case> l_cases = {{"Revive", -1, true},  {"Revive", 0, true},         {"Revive", 1, false},
                                       {"Undo", -1, false},   {"Undo", 0, true},           {"Share", 2, false},
                                       {"Pharaoh Slayer", 1, false}, {"Thanks for Caring", -3, false}};
    for (const Case& l_case : l_cases) {
        // Overwrites the flag that an earlier case of the same name may have left at 1: Revive is
        // earned with -1 stored and must start again from 0.
        settings.setInt(l_case.name, l_case.stored);
        provider.reports.clear();
        // One side is turned into a std::string because comparing two char pointers would compare
        // addresses and not text.
        for (const OneShot& l_shot : oneShots())
            if (l_case.name == std::string(l_shot.name)) l_shot.earn(controller);
        EXPECT_EQ(provider.reports.size(), l_case.reported ? 1u : 0u) << l_case.name << " stored " << l_case.stored;
    }
}

// The record has three levels. Crosses 0 and 2 leave a gap in the middle, so looking only at the
// first and last level would not pass. After the third cross, the repeated check must not report
// again.
TEST_F(Achievements, AllCrossesNeedsEveryLevelsCross) {
    playerData.levelData[0].crossCollected = true;
    playerData.levelData[2].crossCollected = true;
    controller.checkForAllCrossesCollected();
    EXPECT_TRUE(provider.reports.empty());
    EXPECT_FALSE(settings.hasKey("All Crosses"));

    playerData.levelData[1].crossCollected = true;
    controller.checkForAllCrossesCollected();
    controller.checkForAllCrossesCollected();
    EXPECT_EQ(provider.reportedIds(), std::vector<std::string>{idOf("All Crosses")});
    EXPECT_EQ(settings.getInt("All Crosses"), 1);
}

// A plain "all collected" test holds for an empty list, so this case needs its own answer: no
// report and one warning.
TEST_F(Achievements, AnEmptyRecordHasNotCollectedEveryCross) {
    playerData.levelData.clear();
    LogCapture l_log;
    controller.checkForAllCrossesCollected();
    EXPECT_TRUE(provider.reports.empty());
    EXPECT_EQ(l_log.warnings().size(), 1u);
}

TEST_F(Achievements, ProgressAchievementsGoOutWheneverTheirCountHolds) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop set a different counter for each case.
        int PlayerData::*count;
        int threshold;
        std::function<void(GameServiceController&)> check;
    };
    const std::vector<Case> l_cases = {
        {"Slay 100 Vampires", &PlayerData::vampireKillCount, 100,
         [](GameServiceController& p_c) { p_c.setVampireKillCountProgress(); }},
        // Counted in the zombie field: an undo that revives a mummy takes the kill back.
        {"Mummy Slayer", &PlayerData::zombieKillCount, 100,
         [](GameServiceController& p_c) { p_c.setMummyKillCountProgress(); }},
        {"Stand On Heads", &PlayerData::headWalkStepCount, 50,
         [](GameServiceController& p_c) { p_c.setHeadWalkerStepCountProgress(); }},
    };
    for (const Case& l_case : l_cases) {
        provider.reports.clear();
        // For vampires the counts are 99, 100 and 140: the first sends nothing and the other two
        // send one report each. No flag is stored, which is why the second report is not held
        // back.
        playerData.*l_case.count = l_case.threshold - 1;
        l_case.check(controller);
        EXPECT_TRUE(provider.reports.empty()) << l_case.name;
        playerData.*l_case.count = l_case.threshold;
        l_case.check(controller);
        playerData.*l_case.count = l_case.threshold + 40;
        l_case.check(controller);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(provider.reportedIds(), (std::vector<std::string>{idOf(l_case.name), idOf(l_case.name)}))
            << l_case.name;
        EXPECT_FALSE(settings.hasKey(l_case.name));
    }
}

TEST_F(Achievements, MummySlayerReadsTheZombieCounterNotTheLastingOne) {
    // The lasting count is far past the goal of 100 and the zombie count is one short, so reading
    // the wrong field would send a report.
    playerData.mummyKillCount = 500;
    playerData.zombieKillCount = 99;
    controller.setMummyKillCountProgress();
    EXPECT_TRUE(provider.reports.empty());
}

TEST_F(Achievements, TheProviderSkipsWhatItHasCompleteAlready) {
    FakeGameServicesProvider l_provider;
    // True marks an achievement the provider already has complete. Share is known but unfinished,
    // so its report must still go out.
    l_provider.loaded = {{idOf("Undo"), true}, {idOf("Slay 100 Vampires"), true}, {idOf("Share"), false}};
    GameCenterSingleton l_center{l_provider};
    GameServices l_services{l_center, bridge};
    GameServiceController l_controller;
    l_controller.configure(nlohmann::json{{"achievementIds", {{"Undo", idOf("Undo")},
                                                              {"Slay 100 Vampires", idOf("Slay 100 Vampires")},
                                                              {"Share", idOf("Share")}}}});
    l_controller.initialize(playerData, settings, l_services);
    l_center.Initialize();
    // Lies above the goal of 100, so only the provider's completed state can hold this report
    // back.
    playerData.vampireKillCount = 120;

    l_controller.incrementUndoCount();
    l_controller.setVampireKillCountProgress();
    l_controller.sharedContent();
    EXPECT_EQ(l_provider.reportedIds(), std::vector<std::string>{idOf("Share")});
    // Complete at the provider counts as reported.
    EXPECT_EQ(settings.getInt("Undo"), 1);
}

TEST_F(GameServicesFixture, SignedOutNothingGoesOutAndTheFlagWaitsForALaterChance) {
    controller.incrementUndoCount();
    controller.defeatPharaoh();
    EXPECT_TRUE(provider.reports.empty());
    EXPECT_FALSE(settings.hasKey("Undo"));
    EXPECT_FALSE(settings.hasKey("Pharaoh Slayer"));

    // Signing in does not send what was missed: the Pharaoh report stays out because defeatPharaoh
    // is not called again. Undo goes out only through its next call, which works because no flag
    // was stored while signed out.
    signIn();
    controller.incrementUndoCount();
    EXPECT_EQ(provider.reportedIds(), std::vector<std::string>{"Undo"});
    EXPECT_EQ(settings.getInt("Undo"), 1);
}

TEST_F(GameServicesFixture, ProviderIdsDefaultToTheNamesAndUnknownNamesAreRefused) {
    LogCapture l_log;
    // One entry is good, one has an unknown name and one has a number where text is needed. The
    // last two give one warning each, and Share keeps its name as id. Names left out of the list
    // keep their defaults without a warning.
    controller.configure(nlohmann::json{{"achievementIds", {{"Undo", "CgkIundo"}, {"Slay 99 Vampires", "x"},
                                                            {"Share", 7}}}});
    EXPECT_EQ(controller.Achievement_Undo.ID, "CgkIundo");
    EXPECT_EQ(controller.Achievement_Share.ID, "Share");
    EXPECT_EQ(controller.Achievement_Stand_On_Heads.ID, "Stand On Heads");
    EXPECT_EQ(l_log.warnings().size(), 2u);
}

TEST_F(GameServicesFixture, AControllerThatWasNeverInitialisedReportsNothing) {
    // Signed in first, so the silence below cannot come from being signed out.
    signIn();
    NullGameServices l_services;
    l_services.incrementUndoCount();
    l_services.incrementReviveCount();
    l_services.defeatPharaoh();
    l_services.sharedContent();
    l_services.unlockThanksAchievement();
    l_services.setVampireKillCountProgress();
    l_services.setMummyKillCountProgress();
    l_services.setHeadWalkerStepCountProgress();
    l_services.checkForAllCrossesCollected();
    l_services.showAchievements();
    EXPECT_TRUE(provider.reports.empty());
    EXPECT_EQ(provider.achievementScreens, 0);
    EXPECT_EQ(settings.getInt("Undo", 0), 0) << "no flag is set either";
    for (const AchievementProgress& l_line : l_services.progress()) EXPECT_FALSE(l_line.earned) << l_line.name;
}

TEST_F(Achievements, TheScreenListsAllNineWithTheirCounters) {
    playerData.vampireKillCount = 37;
    playerData.headWalkStepCount = 80;
    playerData.undoCount = 4;
    playerData.levelData[1].crossCollected = true;
    signIn();
    // Reports the achievement but leaves playerData.undoCount alone, so the detail line still
    // shows 4.
    controller.incrementUndoCount();
    std::vector<AchievementProgress> l_lines = controller.progress();
    ASSERT_EQ(l_lines.size(), 9u);
    EXPECT_EQ(l_lines[1].detail, "Crosses: 1 / 3");
    EXPECT_EQ(l_lines[3].detail, "Vampires slain: 37 / 100");
    EXPECT_EQ(l_lines[6].detail, "Steps on heads: 50 / 50") << "the count stops at the goal";
    EXPECT_EQ(l_lines[7].name, "Undo");
    EXPECT_EQ(l_lines[7].detail, "Take back a move. Undos: 4");
    int l_earned = 0;
    for (const AchievementProgress& l_line : l_lines) l_earned += l_line.earned;
    // Head steps stand at 80, past the goal of 50, yet do not count as earned, because their check
    // was not called and nothing was reported.
    EXPECT_EQ(l_earned, 1);
    EXPECT_TRUE(l_lines[7].earned);
}

} // namespace cv::test

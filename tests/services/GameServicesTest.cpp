/*
 * Follows sharing, sign-in and achievements from GameServiceController and GameServices down to
 * the provider or bridge at the bottom. Most tests use the fixture's fakes and read what arrived
 * there; others use the desktop bridge and the local provider to check logging and what survives a
 * restart. Sign-in comes before reporting, because achievements reported without it are not passed
 * on. LogCapture has to exist before the calls whose lines it should hold.
 */
#include "GameServicesFixture.h"

#include "core/Log.h"
#include "services/GameServicesProvider.h"
#include "services/NativeBridge.h"

#include <string>
#include <vector>

namespace cv::test {

TEST(ShareText, IsTheGamesOwnTextByteForByte) {
    // The apostrophe is typographic; the last three are ghost, crossed swords (with its emoji
    // selector) and bat.
    const std::string l_expected = "Play #Cryptvigil 2 by @trovane and start slayin\xE2\x80\x99 some vampires! "
                                   "\xF0\x9F\x91\xBB\xE2\x9A\x94\xEF\xB8\x8F\xF0\x9F\xA6\x87";
    EXPECT_EQ(std::string(GameServices::SHARE_TEXT), l_expected);
    EXPECT_EQ(std::string(GameServices::SHARE_SERVICE), "generic");
}

using Sharing = GameServicesFixture;

TEST_F(Sharing, TheShareTextReachesThePanelUnchangedAndEarnsShare) {
    // Sharing works without a sign-in. The service name does not reach the bridge, which takes
    // only the message, so both calls end in the same panel.
    services.SocialShareWithScreenshot(GameServices::SHARE_SERVICE, GameServices::SHARE_TEXT);
    services.SocialShareWithScreenshot("twitter", "other text");
    EXPECT_EQ(bridge.shared, (std::vector<std::string>{GameServices::SHARE_TEXT, "other text"}));

    // Signing in has to come before sharedContent(), or the achievement would not reach the
    // provider.
    signIn();
    controller.sharedContent();
    EXPECT_EQ(provider.reportedIds(), std::vector<std::string>{"Share"});
}

TEST_F(Sharing, ExitConfirmAndAchievementsScreenGoToThePlatform) {
    // True means that the platform took over the question. On the desktop the same call gives
    // false.
    EXPECT_TRUE(services.ShowExitConfirm());
    controller.showAchievements();
    EXPECT_EQ(bridge.exitConfirms, 1);
    EXPECT_EQ(provider.achievementScreens, 1);
}

TEST_F(Sharing, OnlyAWebAddressOpensAsTheDevelopersPage) {
    for (const char* l_url : {"", "file:///etc/passwd", "javascript:alert(1)", "market://dev?id=1"}) {
        LogCapture l_log;
        // Setting and opening together give one warning for each address, the empty one included,
        // and nothing reaches the bridge.
        services.setMoreTrovaneURL(l_url);
        services.OpenMoreTrovane();
        EXPECT_EQ(l_log.warnings().size(), 1u) << l_url;
    }
    EXPECT_TRUE(bridge.opened.empty());
    services.setMoreTrovaneURL("https://play.example/store/apps/dev?id=7");
    services.OpenMoreTrovane();
    EXPECT_EQ(bridge.opened, std::vector<std::string>{"https://play.example/store/apps/dev?id=7"});
}

TEST(DesktopBridge, SaysWhatItCannotDoAndNothingBreaks) {
    LocalGameServicesProvider l_provider;
    DesktopNativeBridge l_bridge;
    GameCenterSingleton l_center{l_provider};
    GameServices l_services{l_center, l_bridge};
    l_services.setMoreTrovaneURL("https://play.example/dev");
    // Created after the address is set, so the two lines counted below come from the three calls
    // that follow.
    LogCapture l_log;
    l_services.SocialShareWithScreenshot(GameServices::SHARE_SERVICE, GameServices::SHARE_TEXT);
    EXPECT_FALSE(l_services.ShowExitConfirm()) << "the caller leaves the game instead";
    l_services.OpenMoreTrovane();
    EXPECT_EQ(l_log.lines().size(), 2u);
    EXPECT_TRUE(l_log.warnings().empty());
}

using SignIn = GameServicesFixture;

// The second Initialize() does nothing more: the provider is activated and asked only once. The
// name at the end of the log line is the provider's localUserId().
TEST_F(SignIn, TheIntroSignsInOnceAndLogsTheUser) {
    LogCapture l_log;
    signIn();
    signIn();
    EXPECT_EQ(provider.activations, 1);
    EXPECT_EQ(provider.authentications, 1);
    EXPECT_TRUE(gameCenter.IsUserAuthenticated());
    EXPECT_EQ(l_log.lines().back(), "User login successful player-7");
}

TEST_F(SignIn, AFailedSignInWarnsAndLeavesReportsOut) {
    // Set before signIn(), because the fake reads it while authenticating.
    provider.signInSucceeds = false;
    LogCapture l_log;
    signIn();
    EXPECT_TRUE(l_log.hasWarning("User login failed!"));
    // The report is refused before it gets to the provider, which would have recorded it.
    EXPECT_FALSE(services.ReportAchievement("Undo"));
    EXPECT_TRUE(provider.reports.empty());
}

TEST_F(SignIn, TheLocalProviderKeepsEarnedAchievementsInTheRecordAcrossARestart) {
    MemorySettings l_device;
    {
        // This block is the first run. Its store, provider and controller are gone at the closing
        // brace, so only what was written to l_device can reach the second run.
        PlayerDataStore l_store(l_device);
        l_store.load(3);
        LocalGameServicesProvider l_provider;
        // The local provider keeps achievements in this store's record, so it is connected before
        // anything is earned.
        l_provider.setStore(&l_store);
        GameCenterSingleton l_center{l_provider};
        GameServices l_services{l_center, bridge};
        GameServiceController l_controller;
        l_controller.initialize(l_store.playerData(), l_device, l_services);
        LogCapture l_log;
        l_center.Initialize();
        EXPECT_EQ(l_log.lines().back(), "User login successful local");
        l_controller.incrementUndoCount();
        l_controller.incrementUndoCount();
        // Puts the count right at the 100 that the achievement needs, without playing any kills.
        l_store.playerData().vampireKillCount = 100;
        l_controller.setVampireKillCountProgress();
        l_controller.setVampireKillCountProgress();
        EXPECT_TRUE(l_log.warnings().empty());
    }
    // The next run: a fresh provider over the record read back from the device.
    PlayerDataStore l_store(l_device);
    l_store.load(3);
    // Four calls leave two entries, in the order they were earned: repeating an earned achievement
    // adds nothing. No save is called here, so the record reached the device through the calls
    // themselves or the end of the store.
    EXPECT_EQ(l_store.playerData().achievements, (std::vector<std::string>{"Undo", "Slay 100 Vampires"}));
    LocalGameServicesProvider l_provider;
    l_provider.setStore(&l_store);
    std::vector<AchievementState> l_loaded;
    l_provider.loadAchievements([&](const std::vector<AchievementState>& p_states) { l_loaded = p_states; });
    // Has to stop the test on a wrong size, since the next line reads the first element.
    ASSERT_EQ(l_loaded.size(), 2u);
    EXPECT_TRUE(l_loaded[0].completed);
}

TEST(PlayerDataAchievements, ARecordWithoutAnyKeepsItsEarlierFormAndBadEntriesAreSkipped) {
    PlayerData l_record = PlayerData::firstRun(1);
    // An empty list is left out of the JSON altogether, not written as an empty array.
    EXPECT_EQ(l_record.toJson().find("achievements"), std::string::npos);
    LogCapture l_log;
    // The 7 is not a string. It costs one warning and is skipped, while its neighbours on both
    // sides are kept.
    auto l_read = PlayerData::fromJson(R"({"levelData":[],"achievements":["Undo",7,"Share"]})");
    ASSERT_TRUE(l_read);
    EXPECT_EQ(l_read->achievements, (std::vector<std::string>{"Undo", "Share"}));
    EXPECT_EQ(l_log.warnings().size(), 1u);
    EXPECT_EQ(PlayerData::fromJson(l_read->toJson())->achievements, l_read->achievements);
}

TEST(GameCenter, ACallbackAfterTheConnectionIsGoneIsDropped) {
    // A provider that answers sign-in later, as a real one does.
    class SlowProvider final : public GameServicesProvider {
    public:
        // Holds the sign-in callback beyond the life of the GameCenterSingleton that passed it in.
        Done pending;
        void activate() override {}
        void authenticate(Done p_done) override { pending = std::move(p_done); }
        bool isAuthenticated() const override { return false; }
        std::string localUserId() const override { return {}; }
        void reportProgress(const std::string&, double, Done) override {}
        void loadAchievements(Loaded) override {}
        void showAchievementsUI() override {}
    } l_provider;
    bool l_heard = false;
    {
        GameCenterSingleton l_center{l_provider};
        l_center.setSignInListener([&](bool) { l_heard = true; });
        l_center.Initialize();
    }
    // The connection was destroyed at the end of the block above. The callback still has to be
    // callable, and must neither touch the destroyed object nor reach its listener.
    l_provider.pending(true);
    EXPECT_FALSE(l_heard);
}

} // namespace cv::test

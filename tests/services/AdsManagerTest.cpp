/*
 * Checks how AdsManager counts launches, fetches its configuration and decides when an
 * interstitial is due, by finished games or by elapsed time. The fixture supplies a fake provider,
 * a clock read from now, and a fetcher that holds a request until the test replies, so start must
 * come before reply. A shown ad reaches the provider through the engine's frames, which is why
 * tests run a frame before they look at interstitialsShown. Loading an ad and counting games take
 * effect without a frame.
 */
#include "AdsFixture.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace cv::test {

namespace {
// Only has to be a readable answer: the test that uses it expects nobody to read it.
constexpr const char* FREQUENCY_ONE = "<ads><config><frequency>1</frequency></config></ads>";
} // namespace

using AdsStartUp = AdsFixture;

TEST_F(AdsStartUp, TheFirstLaunchIsSessionZeroAndStoresOne) {
    manager->start();
    EXPECT_EQ(manager->currentSession(), 0);
    EXPECT_EQ(settings.getInt("sessionNumber"), 1);
    EXPECT_EQ(settings.flushCount(), 1);

    LogCapture l_log;
    // A second start only warns. It neither counts another launch nor sends another request, so
    // the stored number stays 1 and one address stays listed.
    manager->start();
    EXPECT_EQ(settings.getInt("sessionNumber"), 1);
    EXPECT_EQ(fetcher.urls.size(), 1u);
    EXPECT_EQ(l_log.warnings().size(), 1u);
}

TEST_F(AdsStartUp, TheLaunchCountStopsAtItsEndAndABadOneStartsAgainFromZero) {
    struct Case {
        int stored;
        int session;
        int next;
    };
    // At INT_MAX the stored count stays put, because adding one would overflow an int. A stored -3
    // is taken as session 0, and the next launch is then 1.
    for (Case l_case : {Case{INT_MAX, INT_MAX, INT_MAX}, Case{-3, 0, 1}}) {
        SCOPED_TRACE(l_case.stored);
        // Fresh settings for each case, declared before the engine so that they outlive the
        // manager that refers to them.
        MemorySettings l_settings;
        l_settings.setInt("sessionNumber", l_case.stored);
        LogCapture l_log;
        Engine l_engine{"."};
        AdsManager& l_manager = l_engine.createRoot("app").addComponent<AdsManager>(l_settings, provider, fetcher);
        l_manager.start();
        EXPECT_EQ(l_manager.currentSession(), l_case.session);
        EXPECT_EQ(l_settings.getInt("sessionNumber"), l_case.next);
    }
    MemorySettings l_text;
    // Too large for an int, as the limit is 2147483647, so it is read as session 0 with a warning.
    l_text.setString("sessionNumber", "99999999999");
    LogCapture l_log;
    Engine l_engine{"."};
    AdsManager& l_manager = l_engine.createRoot("app").addComponent<AdsManager>(l_text, provider, fetcher);
    l_manager.start();
    EXPECT_EQ(l_manager.currentSession(), 0);
    EXPECT_EQ(l_log.warnings().size(), 1u);
}

TEST_F(AdsStartUp, TheConfigurationIsAskedForWithTheTimeAsQuery) {
    // The fraction is cut off, not rounded, so the query says 1234.
    now = 1234.9;
    manager->start();
    ASSERT_EQ(fetcher.urls.size(), 1u);
    EXPECT_EQ(fetcher.urls[0], std::string(CONFIG_URL) + "?t=1234");

    AdsManager& l_other = engine.createRoot("second").addComponent<AdsManager>(settings, provider, fetcher);
    l_other.configure(nlohmann::json{{"adsConfigURL", "https://ads.test/c.xml"}, {"platformFilter", "ios"}});
    l_other.start();
    // This manager was given no clock of the test's, so only the address up to the time value can
    // be compared.
    EXPECT_TRUE(fetcher.urls[1].starts_with("https://ads.test/c.xml?t=")) << fetcher.urls[1];
    EXPECT_EQ(l_other.platformFilter(), "ios");
}

TEST_F(AdsStartUp, TheAddressComesFromTheSettingsAndWithoutOneNothingIsAsked) {
    LogCapture l_log;
    AdsManager& l_none = engine.createRoot("none").addComponent<AdsManager>(settings, provider, fetcher);
    // With no address, the manager counts as having reached its server, although nothing was
    // asked.
    l_none.start();
    EXPECT_TRUE(fetcher.urls.empty());
    EXPECT_TRUE(l_log.warnings().empty()) << "no address is the normal case, not a failure";
    EXPECT_TRUE(l_none.reachedServer());

    MemorySettings l_stored;
    l_stored.setString(AdsManager::ADS_CONFIG_URL, "http://ads.test/stored.xml");
    engine.createRoot("stored").addComponent<AdsManager>(l_stored, provider, fetcher).start();
    ASSERT_EQ(fetcher.urls.size(), 1u);
    EXPECT_TRUE(fetcher.urls[0].starts_with("http://ads.test/stored.xml?t="));

    MemorySettings l_local;
    l_local.setString(AdsManager::ADS_CONFIG_URL, "file:///etc/passwd");
    engine.createRoot("local").addComponent<AdsManager>(l_local, provider, fetcher).start();
    EXPECT_EQ(fetcher.urls.size(), 1u) << "only http and https are fetched";
    // The log has been capturing since the top of the test, so this one warning belongs to the
    // refused file address and the stored http address gave none.
    EXPECT_EQ(l_log.warnings().size(), 1u);
}

TEST_F(AdsStartUp, OnlineFollowsWhetherTheLastFetchReachedItsServer) {
    manager->start();
    fetcher.reply({false, "Timeout was reached", false});
    EXPECT_FALSE(manager->reachedServer());
    // A new manager is needed for the second fetch, because a manager starts only once.
    AdsManager& l_next = engine.createRoot("next").addComponent<AdsManager>(settings, provider, fetcher);
    l_next.setAdsConfigURL(CONFIG_URL);
    l_next.start();
    fetcher.reply({false, "HTTP status 404", true});
    EXPECT_TRUE(l_next.reachedServer()) << "a 404 came from the server";
}

TEST_F(AdsStartUp, TheFetchedPolicyIsReadForThisLaunch) {
    settings.setInt("sessionNumber", 5);
    manager->start();
    EXPECT_EQ(manager->currentSession(), 5);
    // The entry for session 5 wins over the general value 3, since the stored launch number was 5.
    // The empty config after it does not change the result.
    fetcher.reply({true, R"(<ads><config><frequency>3</frequency><frequency session="5">1</frequency>
                            <config/></config></ads>)"});
    EXPECT_EQ(manager->policy().frequency, 1);
}

TEST_F(AdsStartUp, AFailedFetchKeepsTheDefaultsWithAWarning) {
    manager->start();
    LogCapture l_log;
    fetcher.reply({false, "HTTP 404"});
    EXPECT_EQ(manager->policy(), AdsPolicy{});
    EXPECT_TRUE(l_log.hasWarning("Ads configuration not fetched (HTTP 404); the built-in ad policy stays."));
    // Still the single request from start, so a failed fetch is not repeated.
    EXPECT_EQ(fetcher.urls.size(), 1u);
}

TEST_F(AdsStartUp, AnAnswerAfterTheManagerIsGoneIsDropped) {
    manager->start();
    engine.findRoot("app")->destroy();
    // The frame carries out the destruction. The request is still pending afterwards, so the reply
    // arrives for a manager that no longer exists and must not touch it.
    frame();
    ASSERT_EQ(fetcher.pending(), 1u);
    LogCapture l_log;
    fetcher.reply({true, FREQUENCY_ONE});
    EXPECT_EQ(fetcher.pending(), 0u);
    EXPECT_TRUE(l_log.lines().empty() && l_log.warnings().empty()) << "nobody read the answer";
}

using InterstitialPolicy = AdsFixture;

// '.' nothing shown, 'S' an interstitial shown, for each end of game in turn.
struct GameCase {
    const char* name;
    AdsPolicy policy;
    std::vector<bool> ready; // per call; true beyond the list
    const char* shown;
};

// With the defaults, a game is due at counts 2, 4 and 6. In "not ready when due" the third call
// finds count 2 but no ad, so the count stays and the fourth call shows it; the fifth sees count 3
// and shows nothing, and the sixth sees 4 and shows again.
TEST_F(InterstitialPolicy, GameBasedDecisions) {
    // Takes the start first, while AdsPolicy lists the frequency before the start, so the two swap
    // places here.
    auto l_game = [](int p_start, int p_frequency) {
        return AdsPolicy{AdsMode::GameBased, AdsDisplayMode::OnEndScreen, true, p_frequency, p_start, 0.0f};
    };
    AdsPolicy l_disabled = l_game(0, 1);
    l_disabled.isEnabled = false;
    const std::vector<GameCase> l_cases = {
        {"defaults", AdsPolicy{}, {}, "..S.S.S"},
        {"not ready when due", AdsPolicy{}, {true, true, false}, "...S.S."},
        {"never ready", AdsPolicy{}, std::vector<bool>(7, false), "......."},
        {"frequency 0 shows once", l_game(2, 0), {}, "..S...."},
        {"frequency 1", l_game(2, 1), {}, "..SSSSS"},
        {"frequency -1", l_game(2, -1), {}, "..SSSSS"},
        {"threshold 0, frequency 3", l_game(0, 3), {}, "S..S..S"},
        {"disabled", l_disabled, {}, "......."},
        {"threshold far below zero", l_game(INT_MIN, 2), {}, "S.S.S.S"},
    };
    for (const GameCase& l_case : l_cases) {
        manager->setPolicy(l_case.policy);
        // Setting a policy keeps the running count, so without this a case would go on from where
        // the last one stopped.
        manager->resetCounter();
        std::string l_shown;
        for (size_t l_call = 0; l_call < 7; ++l_call) {
            // The size test comes first, so the list is not read past its end, and calls beyond it
            // count as ready.
            provider.interstitialReady = l_call >= l_case.ready.size() || l_case.ready[l_call];
            int l_before = provider.interstitialsShown;
            controller->showInterstital();
            frame();
            // Only a rise in the total matters, because the provider keeps counting over all
            // cases.
            l_shown += provider.interstitialsShown > l_before ? 'S' : '.';
        }
        EXPECT_EQ(l_shown, l_case.shown) << l_case.name;
    }
}

// The third game is due at count 2. Holding the count there keeps the ad due for the next game
// instead of losing its turn.
TEST_F(InterstitialPolicy, TheCountAdvancesUnlessTheDueAdWasNotReady) {
    controller->showInterstital();
    controller->showInterstital();
    EXPECT_EQ(manager->endOfGameCount(), 2);
    provider.interstitialReady = false;
    controller->showInterstital();
    EXPECT_EQ(manager->endOfGameCount(), 2);
}

TEST_F(InterstitialPolicy, TheDisplayModeChoosesTheEvent) {
    AdsPolicy l_policy{AdsMode::GameBased, AdsDisplayMode::OnRestart, true, 1, 0, 0.0f};
    manager->setPolicy(l_policy);
    // With OnRestart the end of a game neither shows an ad nor counts. Under the default policy
    // further down it is the other way round: the restart leaves the count at 1.
    manager->EndOfGame();
    frame();
    EXPECT_EQ(provider.interstitialsShown, 0);
    EXPECT_EQ(manager->endOfGameCount(), 0);
    manager->RestartPressed();
    frame();
    EXPECT_EQ(provider.interstitialsShown, 1);

    manager->setPolicy(AdsPolicy{});
    manager->RestartPressed();
    EXPECT_EQ(manager->endOfGameCount(), 1);
}

TEST_F(InterstitialPolicy, TheDisplayWaitsItsDelayInRealTime) {
    AdsPolicy l_policy{AdsMode::GameBased, AdsDisplayMode::OnEndScreen, true, 1, 0, 1.0f};
    manager->setPolicy(l_policy);
    // Game time stands still, so only real time can bring the ad.
    engine.clock().setTimeScale(0.0);
    controller->showInterstital();
    // 24 frames of 0.04 seconds make 0.96, just short of the delay, and two more make 1.04.
    // Nothing is checked at exactly 1.0, where rounding could tip the result.
    for (int l_frame = 0; l_frame < 24; ++l_frame) frame();
    EXPECT_EQ(provider.interstitialsShown, 0);
    for (int l_frame = 0; l_frame < 2; ++l_frame) frame();
    EXPECT_EQ(provider.interstitialsShown, 1);
}

TEST_F(InterstitialPolicy, TimeBasedDecisions) {
    now = 1000.5;
    manager->start();
    manager->setPolicy(AdsPolicy{AdsMode::TimeBased, AdsDisplayMode::OnEndScreen, true, 30, 10, 0.0f});
    struct Step {
        double now;
        bool ready;
        bool shown;
    };
    // The threshold counts from the fractional start; the interval from the last whole second shown.
    const std::vector<Step> l_steps = {{1005.0, true, false}, {1010.9, true, false}, {1011.0, true, true},
                                       {1041.0, true, false}, {1042.0, false, false}, {1042.5, true, true},
                                       {1060.0, true, false}, {1073.0, true, true}};
    // The current time is cut to whole seconds: 1010.9 gives 1010 - 1000.5 = 9.5, below the
    // threshold of 10, and 1011 gives 10.5. The interval must be exceeded: 1041 - 1011 = 30 is not
    // enough. At 1042 the ad is due but not ready, which does not move the last shown time, so
    // 1042.5 shows it. From then on 1042 counts, and 1073 is 31 seconds later.
    for (const Step& l_step : l_steps) {
        now = l_step.now;
        provider.interstitialReady = l_step.ready;
        int l_before = provider.interstitialsShown;
        manager->EndOfGame();
        frame();
        EXPECT_EQ(provider.interstitialsShown > l_before, l_step.shown) << "at " << l_step.now;
    }
    // Time-based decisions leave the game counter alone.
    EXPECT_EQ(manager->endOfGameCount(), 0);
}

TEST_F(InterstitialPolicy, AnInterstitialIsLoadedOnlyWhenOneWillBeDue) {
    controller->loadInterstital();
    EXPECT_EQ(provider.interstitialLoads, 0);
    // Two games bring the count to 2, where the default policy has an ad due for the next game, so
    // loading now goes ahead.
    manager->EndOfGame();
    manager->EndOfGame();
    controller->loadInterstital();
    EXPECT_EQ(provider.interstitialLoads, 1);

    manager->setPolicy(AdsPolicy{AdsMode::GameBased, AdsDisplayMode::OnEndScreen, false, 1, 0, 0.0f});
    controller->loadInterstital();
    EXPECT_EQ(provider.interstitialLoads, 1);

    now = 500.0;
    // A separate manager, because the threshold runs from the moment of its own start at 500. At
    // 559 only 59 of the 60 seconds have passed; at 560 the threshold is met exactly and that is
    // enough.
    AdsManager& l_timed = engine.createRoot("timed").addComponent<AdsManager>(settings, provider, fetcher,
                                                                              [this] { return now; });
    l_timed.start();
    l_timed.setPolicy(AdsPolicy{AdsMode::TimeBased, AdsDisplayMode::OnEndScreen, true, 0, 60, 0.0f});
    now = 559.0;
    l_timed.LoadAd();
    EXPECT_EQ(provider.interstitialLoads, 1);
    now = 560.0;
    l_timed.LoadAd();
    EXPECT_EQ(provider.interstitialLoads, 2);
}

TEST_F(InterstitialPolicy, ALateConfigurationRulesTheNextDecision) {
    manager->start();
    controller->showInterstital();
    controller->showInterstital();
    // The count of 2 reached under the defaults is kept. With start 0 and frequency 1 both
    // following games show an ad; under the defaults only the first of them would, giving 1
    // instead of 2.
    fetcher.reply({true, "<ads><config><start>0</start><frequency>1</frequency></config></ads>"});
    controller->showInterstital();
    controller->showInterstital();
    frame();
    EXPECT_EQ(provider.interstitialsShown, 2);
}

TEST(AdsTime, WholeSecondsTruncateAndOutOfRangeGivesTheLowestInt) {
    EXPECT_EQ(AdsManager::wholeSeconds(12.99), 12);
    EXPECT_EQ(AdsManager::wholeSeconds(-12.99), -12);
    // Still in range, because the fraction is dropped before it matters. Beyond the range, and for
    // infinity and NaN, a plain conversion to int is undefined in C++, so a fixed result is
    // required.
    EXPECT_EQ(AdsManager::wholeSeconds(2147483647.5), INT_MAX);
    EXPECT_EQ(AdsManager::wholeSeconds(std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(AdsManager::wholeSeconds(3.0e9), INT_MIN);
    EXPECT_EQ(AdsManager::wholeSeconds(std::nan("")), INT_MIN);
}

TEST(AdsTime, NowCountsFromEightInTheMorningOfTheFirstDayOf1970) {
    double l_unix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // 28800 seconds are eight hours. The five seconds of tolerance cover the time between the two
    // clock readings.
    EXPECT_NEAR(AdsManager::systemNow(), l_unix - 28800.0, 5.0);
}

} // namespace cv::test

/*
 * Drives AdsController by firing SDK events and checks the outcome its listeners get and the game
 * count kept by AdsManager. A reward event by itself delivers nothing: it is remembered until the
 * video closes, and only then does the outcome go out as true or false. A failed show delivers
 * false and forgets the reward. Besides the fake provider, the no-ads and desktop providers are
 * used, which give their outcome inside showRewardAd() with no event from the test.
 */
#include "AdsFixture.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <vector>

namespace cv::test {

// The ads façade with the SDK started and a listener that notes each outcome.
class RewardedVideo : public AdsFixture {
protected:
    RewardedVideo() {
        // Registers the controller as the provider's listener. The tests fire events through that
        // pointer, so this has to happen first.
        controller->initialize();
        ticket = controller->addRewardAdCompleteAction([this](bool p_finished) { outcomes.push_back(p_finished); });
    }

    std::vector<bool> outcomes;
    int ticket = 0;
};

TEST_F(RewardedVideo, AVideoWatchedToItsRewardRevivesAndResetsTheGameCount) {
    // Two finished games bring the count to 2, which makes the reset to 0 visible.
    manager->EndOfGame();
    manager->EndOfGame();
    LogCapture l_log;
    controller->showRewardAd();
    EXPECT_EQ(provider.rewardedShown, 1);
    // The order matters: the reward sets RewardWillBeGiven, and the close reads it, reports true
    // and clears it. One outcome comes from the two events.
    provider.listener->onRewardedVideoRewarded();
    provider.listener->onRewardedVideoClosed();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(manager->endOfGameCount(), 0);
    EXPECT_FALSE(controller->videoAdReward().RewardWillBeGiven);
    EXPECT_EQ(l_log.lines(), (std::vector<std::string>{"RewardedVideoOnAdClosedEvent: true", "Video watched"}));
}

TEST_F(RewardedVideo, AVideoClosedEarlyCancelsTheRevive) {
    manager->EndOfGame();
    LogCapture l_log;
    controller->showRewardAd();
    // No reward event came first, so the close reports false and the game count stays at 1.
    provider.listener->onRewardedVideoClosed();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(manager->endOfGameCount(), 1);
    EXPECT_EQ(l_log.lines(), (std::vector<std::string>{"RewardedVideoOnAdClosedEvent: false", "Video not watched"}));
}

TEST_F(RewardedVideo, AVideoThatFailsToShowCancelsTheReviveAndForgetsAReward) {
    LogCapture l_log;
    controller->showRewardAd();
    provider.listener->onRewardedVideoRewarded();
    provider.listener->onRewardedVideoShowFailed();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(l_log.lines(), (std::vector<std::string>{"RewardedVideoOnAdShowFailedEvent", "Video not watched"}));
    // A close after the failure delivers another outcome. It is false because the failure has
    // already cleared the reward; a reward still remembered would make it true.
    provider.listener->onRewardedVideoClosed();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
}

TEST_F(RewardedVideo, ARewardLeftFromAnEarlierVideoDoesNotCount) {
    // This reward arrives before any video is shown. showRewardAd() starts each video with the
    // reward cleared, so the close reports false.
    provider.listener->onRewardedVideoRewarded();
    controller->showRewardAd();
    provider.listener->onRewardedVideoClosed();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(RewardedVideo, AListenerMayRemoveItselfWhileTheOutcomeIsDelivered) {
    int l_calls = 0;
    int l_own = 0;
    // The callback holds l_own by reference and reads it only when it runs, by which time the
    // ticket has been assigned.
    l_own = controller->addRewardAdCompleteAction([&](bool) {
        ++l_calls;
        controller->removeRewardAdCompleteAction(l_own);
    });
    controller->showRewardAd();
    provider.listener->onRewardedVideoClosed();
    controller->showRewardAd();
    provider.listener->onRewardedVideoClosed();
    // The second video no longer calls the removed listener, while the fixture's own listener,
    // present throughout, hears both.
    EXPECT_EQ(l_calls, 1);
    EXPECT_EQ(outcomes.size(), 2u);

    // With its ticket removed the fixture's listener hears nothing more, and the size stays at 2
    // after a third video.
    controller->removeRewardAdCompleteAction(ticket);
    controller->showRewardAd();
    provider.listener->onRewardedVideoClosed();
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST(RewardedVideoWithoutAds, ABuildWithoutAdsCancelsTheReviveAtOnce) {
    MemorySettings l_settings;
    NoAdsProvider l_provider;
    OfflineHttpFetcher l_fetcher;
    Engine l_engine{"."};
    SceneObject& l_app = l_engine.createRoot("app");
    AdsManager& l_manager = l_app.addComponent<AdsManager>(l_settings, l_provider, l_fetcher);
    AdsController& l_controller = l_app.addComponent<AdsController>(l_provider, l_manager);
    LogCapture l_log;
    l_manager.start();
    l_controller.initialize();
    std::vector<bool> l_outcomes;
    l_controller.addRewardAdCompleteAction([&](bool p_finished) { l_outcomes.push_back(p_finished); });
    EXPECT_FALSE(l_controller.isRewardedVideoAvailable());
    l_controller.showRewardAd();
    // The outcome is there as soon as showRewardAd() returns, so a waiting revive does not hang
    // where there are no ads.
    EXPECT_EQ(l_outcomes, std::vector<bool>{false});
    EXPECT_EQ(l_manager.policy(), AdsPolicy{});
    EXPECT_TRUE(l_log.warnings().empty()) << "no address set: nothing fetched, nothing failed";
}

TEST(RewardedVideoOnTheDesktop, TheRewardComesAtOnceAndInterstitialsAreSaidToBeAbsentOnce) {
    MemorySettings l_settings;
    DesktopAdsProvider l_provider;
    OfflineHttpFetcher l_fetcher;
    Engine l_engine{"."};
    SceneObject& l_app = l_engine.createRoot("app");
    AdsManager& l_manager = l_app.addComponent<AdsManager>(l_settings, l_provider, l_fetcher);
    AdsController& l_controller = l_app.addComponent<AdsController>(l_provider, l_manager);
    LogCapture l_log;
    l_manager.start();
    l_controller.initialize();
    // The first two calls raise the count to 2. The third is due for an ad, finds none ready and
    // leaves the count at 2.
    for (int i = 0; i < 3; ++i) l_controller.showInterstital();
    EXPECT_EQ(l_manager.endOfGameCount(), 2) << "the due third game found nothing ready";
    l_controller.loadInterstital();
    l_controller.loadInterstital();
    EXPECT_EQ(std::count(l_log.lines().begin(), l_log.lines().end(), "No interstitials on the desktop"), 1);

    std::vector<bool> l_outcomes;
    // Added before the video is shown, because this provider delivers the outcome within the call
    // and a later listener would miss it.
    l_controller.addRewardAdCompleteAction([&](bool p_finished) { l_outcomes.push_back(p_finished); });
    EXPECT_TRUE(l_controller.isRewardedVideoAvailable());
    l_controller.showRewardAd();
    EXPECT_EQ(l_outcomes, std::vector<bool>{true});
    EXPECT_EQ(l_manager.endOfGameCount(), 0) << "a watched reward resets the game count";
    EXPECT_FALSE(l_controller.videoAdReward().RewardWillBeGiven);
}

using AdsSdk = AdsFixture;

TEST_F(AdsSdk, StartsWithTheConfiguredKeyAndLoadsAnInterstitialRegardlessOfPolicy) {
    controller->configure(nlohmann::json{{"appKey", "key-123"}});
    // The third value switches ads off. The interstitial is loaded all the same, as the policy
    // does not govern loading.
    manager->setPolicy(AdsPolicy{AdsMode::GameBased, AdsDisplayMode::OnEndScreen, false, 2, 2, 0.0f});
    controller->initialize();
    EXPECT_EQ(provider.appKey, "key-123");
    ASSERT_NE(provider.listener, nullptr);
    // Starting the SDK loads nothing yet. The first load waits for the event that says
    // initialization is complete.
    EXPECT_EQ(provider.interstitialLoads, 0);
    provider.listener->onInitializationCompleted();
    EXPECT_EQ(provider.validations, 1);
    EXPECT_EQ(provider.interstitialLoads, 1);
}

TEST_F(AdsSdk, InterstitialEventsChangeNothing) {
    controller->initialize();
    LogCapture l_log;
    provider.listener->onInterstitialShowFailed();
    provider.listener->onInterstitialClosed();
    // Only the failed show writes a line; the close is silent.
    EXPECT_EQ(l_log.lines(), std::vector<std::string>{"InterstitialOnAdShowFailedEvent"});
    EXPECT_EQ(manager->endOfGameCount(), 0);
}

TEST_F(AdsSdk, EventsStopWhenTheControllerGoes) {
    controller->initialize();
    // The provider outlives the controller, so its listener pointer has to be cleared, or a late
    // event would call a destroyed object. The check comes after a full frame, not directly after
    // destroy().
    engine.findRoot("app")->destroy();
    frame();
    EXPECT_EQ(provider.listener, nullptr);
}

} // namespace cv::test

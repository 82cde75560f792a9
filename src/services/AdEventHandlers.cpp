#include "services/AdEventHandlers.h"

#include "core/Log.h"
#include "services/AdsController.h"

namespace cv {

void AdEventHandlers::onInitializationCompleted() {
    Log::log("Ads SDK initialized");
    m_provider.validateIntegration();
    // The first interstitial is fetched without asking the policy.
    m_provider.loadInterstitial();
}

void AdEventHandlers::onInterstitialShowFailed() { Log::log("InterstitialOnAdShowFailedEvent"); }

void AdEventHandlers::onRewardedVideoRewarded() { m_reward.RewardWillBeGiven = true; }

void AdEventHandlers::onRewardedVideoClosed() {
    // Cleared before the listeners run: one of them may start the next video at once.
    bool l_rewarded = m_reward.RewardWillBeGiven;
    m_reward.RewardWillBeGiven = false;
    if (l_rewarded) {
        Log::log("RewardedVideoOnAdClosedEvent: true");
        Log::log("Video watched");
        m_controller.OnRewardedAdComplete();
    } else {
        Log::log("RewardedVideoOnAdClosedEvent: false");
        Log::log("Video not watched");
        m_controller.notifyRewardAdComplete(false);
    }
}

void AdEventHandlers::onRewardedVideoShowFailed() {
    Log::log("RewardedVideoOnAdShowFailedEvent");
    m_reward.RewardWillBeGiven = false;
    Log::log("Video not watched");
    m_controller.notifyRewardAdComplete(false);
}

} // namespace cv

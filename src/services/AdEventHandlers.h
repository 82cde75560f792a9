#pragma once

#include "services/AdProvider.h"

namespace cv {

class AdsController;

// Whether the rewarded video now playing has earned its reward.
struct VideoAdReward {
    bool RewardWillBeGiven = false;
};

// Turns the SDK's events into the outcome of a rewarded video and the start-up interstitial load.
class AdEventHandlers final : public AdEventListener {
public:
    AdEventHandlers(AdsController& p_controller, AdProvider& p_provider, VideoAdReward& p_reward)
        : m_controller(p_controller), m_provider(p_provider), m_reward(p_reward) {}

    void onInitializationCompleted() override;
    void onInterstitialShowFailed() override;
    void onRewardedVideoRewarded() override;
    void onRewardedVideoClosed() override;
    void onRewardedVideoShowFailed() override;

private:
    AdsController& m_controller;
    AdProvider& m_provider;
    VideoAdReward& m_reward;
};

} // namespace cv

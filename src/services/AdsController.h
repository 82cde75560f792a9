#pragma once

#include "core/SceneObject.h"
#include "services/AdEventHandlers.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cv {

class AdProvider;
class AdsManager;

// What the application asks of ads: the SDK start-up, interstitial load and show requests (decided
// by the AdsManager) and rewarded videos, whose outcome goes to the registered actions.
class AdsController final : public Component {
public:
    // p_finished: the video was watched to its reward.
    using RewardAction = std::function<void(bool p_finished)>;

    AdsController(AdProvider& p_provider, AdsManager& p_manager);
    ~AdsController() override;

    // Settings: "appKey", the ad network's application key.
    void configure(const nlohmann::json& p_settings) override;
    void setAppKey(std::string p_appKey) { m_appKey = std::move(p_appKey); }

    void initialize();
    void loadInterstital();
    // The end of a game: the interstitial policy decides.
    void showInterstital();
    void showRewardAd();
    bool isRewardedVideoAvailable() const;
    void OnRewardedAdComplete();

    // Returns a ticket for removeRewardAdCompleteAction.
    int addRewardAdCompleteAction(RewardAction p_action);
    void removeRewardAdCompleteAction(int p_ticket);
    void notifyRewardAdComplete(bool p_finished);

    const VideoAdReward& videoAdReward() const { return m_reward; }

private:
    AdProvider& m_provider;
    AdsManager& m_manager;
    std::string m_appKey;
    VideoAdReward m_reward;
    AdEventHandlers m_handlers;
    std::vector<std::pair<int, RewardAction>> m_onRewardAdComplete;
    int m_nextTicket = 1;
    bool m_subscribed = false;
};

} // namespace cv

/*
 * Links the ad provider, the interstitial policy and the game: load and end-of-game requests go to
 * the manager, rewarded videos straight to the provider. The outcome of a video comes back through
 * the handlers, which share the reward flag, and ends at the registered actions.
 */
#include "services/AdsController.h"

#include "core/JsonRead.h"
#include "services/AdProvider.h"
#include "services/AdsManager.h"

namespace cv {

AdsController::AdsController(AdProvider& p_provider, AdsManager& p_manager)
    : m_provider(p_provider), m_manager(p_manager), m_handlers(*this, p_provider, m_reward) {}

AdsController::~AdsController() {
    if (m_subscribed) m_provider.setListener(nullptr);
}

void AdsController::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_appKey = json::stringOr(p_settings, "appKey", m_appKey);
}

void AdsController::initialize() {
    // Listener first: the desktop provider reports completion inside initialize.
    m_provider.setListener(&m_handlers);
    m_subscribed = true;
    m_provider.initialize(m_appKey);
}

void AdsController::loadInterstital() { m_manager.LoadAd(); }

void AdsController::showInterstital() { m_manager.EndOfGame(); }

void AdsController::showRewardAd() {
    // Reset before the call, because a provider may raise its events inside it.
    m_reward.RewardWillBeGiven = false;
    m_provider.showRewardedVideo();
}

bool AdsController::isRewardedVideoAvailable() const { return m_provider.isRewardedVideoAvailable(); }

void AdsController::OnRewardedAdComplete() {
    m_manager.resetCounter();
    notifyRewardAdComplete(true);
}

int AdsController::addRewardAdCompleteAction(RewardAction p_action) {
    m_onRewardAdComplete.emplace_back(m_nextTicket, std::move(p_action));
    return m_nextTicket++;
}

void AdsController::removeRewardAdCompleteAction(int p_ticket) {
    std::erase_if(m_onRewardAdComplete, [p_ticket](const auto& p_entry) { return p_entry.first == p_ticket; });
}

void AdsController::notifyRewardAdComplete(bool p_finished) {
    // A copy: the game's listener removes itself while the list runs.
    auto l_actions = m_onRewardAdComplete;
    // An action removed during this run is still called in it; one added waits for the next.
    for (auto& [l_ticket, l_action] : l_actions)
        if (l_action) l_action(p_finished);
}

} // namespace cv

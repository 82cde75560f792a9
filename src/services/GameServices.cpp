/*
 * Passes the game's requests on to the game centre or to the platform bridge and turns their
 * answers into results and log lines. Achievement calls go to GameCenterSingleton; sharing, the
 * exit confirmation and web pages go to NativeBridge. Both web-page methods check the address
 * first and drop anything that isn't http or https.
 */
#include "services/GameServices.h"

#include "core/Format.h"
#include "core/Log.h"
#include "services/GameCenterSingleton.h"
#include "services/NativeBridge.h"

namespace cv {

namespace {
bool isWebAddress(const std::string& p_url) { return p_url.starts_with("https://") || p_url.starts_with("http://"); }
} // namespace

GameServices::GameServices(GameCenterSingleton& p_gameCenter, NativeBridge& p_bridge)
    : m_gameCenter(p_gameCenter), m_bridge(p_bridge) {}

// Sends 100, which means complete; partial progress is not reported through here.
bool GameServices::ReportAchievement(const std::string& p_achievementId) {
    return m_gameCenter.ReportAchievementProgress(p_achievementId, 100.0);
}

void GameServices::ShowAchievements() { m_gameCenter.ShowAchievements(); }

BridgeResult GameServices::SocialShareWithScreenshot(const std::string&, const std::string& p_message) {
    return GenericShare(p_message);
}

BridgeResult GameServices::GenericShare(const std::string& p_message) {
    BridgeResult l_result = m_bridge.openSharePanel(p_message);
    if (l_result == BridgeResult::NotSupported) Log::log("No share panel on this platform");
    return l_result;
}

// False for NotSupported alone, so a caller can tell when it has to handle the exit itself.
bool GameServices::ShowExitConfirm() { return m_bridge.showExitConfirm() != BridgeResult::NotSupported; }

void GameServices::OpenMoreTrovane() {
    // Only a web page: the address comes from settings and goes to the system browser.
    if (!isWebAddress(m_moreTrovaneURL)) {
        Log::warning(format("The developer page \"{0}\" is not a web address; nothing is opened.", m_moreTrovaneURL));
        return;
    }
    if (m_bridge.openUrl(m_moreTrovaneURL) == BridgeResult::NotSupported)
        Log::log("No browser to open on this platform");
}

void GameServices::OpenWebPage(const std::string& p_url) {
    if (!isWebAddress(p_url)) {
        Log::warning(format("The page \"{0}\" is not a web address; nothing is opened.", p_url));
        return;
    }
    if (m_bridge.openUrl(p_url) == BridgeResult::NotSupported) Log::log("No browser to open on this platform");
}

} // namespace cv

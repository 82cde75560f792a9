#pragma once

#include "services/NativeBridge.h"

#include <string>

namespace cv {

class GameCenterSingleton;

// The game's calls into the game-services provider and the platform's panels.
class GameServices {
public:
    static constexpr const char* SHARE_SERVICE = "generic";
    static constexpr const char* SHARE_TEXT =
        "Play #Cryptvigil 2 by @trovane and start slayin\u2019 some vampires! \U0001F47B\u2694\uFE0F\U0001F987";

    // Both must outlive this object.
    GameServices(GameCenterSingleton& p_gameCenter, NativeBridge& p_bridge);

    // Settings: the maker's developer page in the app store (http or https only).
    void setMoreTrovaneURL(std::string p_url) { m_moreTrovaneURL = std::move(p_url); }

    // False when nobody is signed in, so the report did not go out.
    bool ReportAchievement(const std::string& p_achievementId);
    void ShowAchievements();
    // No screenshot is taken; the service is not used. The answer says where the text went.
    BridgeResult SocialShareWithScreenshot(const std::string& p_service, const std::string& p_message);
    BridgeResult GenericShare(const std::string& p_message);
    // False where the platform has no exit confirmation to show.
    bool ShowExitConfirm();
    void OpenMoreTrovane();
    // Any http or https page in the system browser (the privacy policy).
    void OpenWebPage(const std::string& p_url);

    GameCenterSingleton& gameCenter() { return m_gameCenter; }

private:
    GameCenterSingleton& m_gameCenter;
    NativeBridge& m_bridge;
    std::string m_moreTrovaneURL;
};

} // namespace cv

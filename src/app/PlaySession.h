#pragma once

#include "services/AdProvider.h"
#include "services/GameCenterSingleton.h"
#include "services/GameServices.h"
#include "services/GameServicesProvider.h"
#include "services/HttpFetcher.h"
#include "services/NativeBridge.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cv {

class ApplicationController;
class AudioOutput;
class Engine;
class GameController;
class StoredSettings;

// What the front end brings: the platform's panels (clipboard, browser), its HTTP client and the
// folder of the saves. Absent ones are replaced by builds that do nothing.
struct PlatformServices {
    NativeBridge* bridge = nullptr;
    HttpFetcher* fetcher = nullptr;
    std::string savesLocation;
};

// The whole game in a desktop window: the application object with its interface, audio, the
// desktop's ads (a revive always there, no interstitials) and its own local game services.
class PlaySession final {
public:
    PlaySession(Engine& p_engine, StoredSettings& p_settings, AudioOutput& p_output, PlatformServices p_platform = {});
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // From the intro with neither a file nor an index (p_index < 0); otherwise straight into the
    // level file or the catalogue's level p_index. False with p_error when that cannot be played.
    bool start(const std::optional<std::filesystem::path>& p_file, int p_index, std::string* p_error);
    // The undo key: the HUD's undo while a level runs.
    void undo();
    // The running level, if one is loaded.
    GameController* controller() const;
    // Why the level just loaded cannot be played, once; empty when it can (or none is loading).
    std::string takeLevelError();
    ApplicationController& application() const { return *m_application; }

private:
    Engine& m_engine;
    DesktopAdsProvider m_adProvider;
    OfflineHttpFetcher m_offlineFetcher;
    LocalGameServicesProvider m_servicesProvider;
    GameCenterSingleton m_gameCenter{m_servicesProvider};
    DesktopNativeBridge m_noBridge;
    NativeBridge& m_bridge;
    HttpFetcher& m_fetcher;
    GameServices m_services{m_gameCenter, m_bridge};
    ApplicationController* m_application = nullptr;
};

} // namespace cv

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

// The whole game in a desktop window: the application object with its interface, audio and the
// desktop stand-ins for ads and game services.
class PlaySession final {
public:
    // p_fetcher brings the remote configuration; it must outlive the session.
    PlaySession(Engine& p_engine, StoredSettings& p_settings, AudioOutput& p_output, HttpFetcher& p_fetcher);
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
    ApplicationController& application() const { return *m_application; }

private:
    Engine& m_engine;
    NoAdsProvider m_adProvider;
    LoggingGameServicesProvider m_servicesProvider;
    GameCenterSingleton m_gameCenter{m_servicesProvider};
    DesktopNativeBridge m_bridge;
    GameServices m_services{m_gameCenter, m_bridge};
    ApplicationController* m_application = nullptr;
};

} // namespace cv

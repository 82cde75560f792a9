#pragma once

#include "app/ApplicationState.h"
#include "app/ApplicationStateDefinition.h"
#include "app/IApplicationController.h"
#include "progress/PlayerData.h"
#include "core/SceneObject.h"
#include "game/GameHost.h"
#include "levels/LevelData.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace cv {

class AdsController;
class GameServiceController;
class GameServices;
class SceneController;
class StoredSettings;
class ViewController;
struct Camera;

// The root of the running game: owns the catalogue and the progress record and runs the
// application states. It sits in the persistent scene, so it outlives every level.
class ApplicationController final : public Component, public IApplicationController {
public:
    static constexpr int FPS = 30;
    static constexpr const char* PLAYER_DATA = PlayerDataStore::PLAYER_DATA;

    ViewController* m_viewController = nullptr;
    SceneController* m_sceneController = nullptr;
    LevelData m_levelData;
    AdsController* m_adsController = nullptr;
    GameServiceController* m_gameService = nullptr;
    PlayerDataStore m_playerData;
    // The state entered at start-up; a front end may go straight into a level.
    ApplicationStateDefinition m_current = ApplicationStateDefinition::INTRO;
    std::map<ApplicationStateDefinition, std::unique_ptr<ApplicationState>> m_states;
    Camera* m_camera = nullptr;
    // The platform's services behind the achievements controller; null without them.
    GameServices* m_services = nullptr;

    ApplicationController(StoredSettings& p_settings, std::filesystem::path p_contentDir);

    // The controllers above must be set first; the ads and services may stay null.
    void startUp() {
        initialize();
        enterFirstState();
    }
    // Everything but entering the first state, so a front end can pick the level in between.
    void initialize();
    void enterFirstState();
    void frameUpdate() override;
    void endOfFrame() override;

    ViewController& viewController() override { return *m_viewController; }
    SceneController& sceneController() override { return *m_sceneController; }
    GameServices* gameServices() override { return m_services; }
    // Whether the last fetch of the ad configuration reached its server; true before any.
    bool online() override;
    AdsController* adsController() override { return m_adsController; }
    LevelData* levelData() override { return &m_levelData; }
    PlayerData* playerData() override { return &m_playerData.playerData(); }
    GameServiceController& gameService() { return *m_gameService; }
    GameServiceController* achievements() override { return m_gameService; }
    std::string savesLocation() override { return m_savesLocation; }
    void setSavesLocation(std::string p_folder) { m_savesLocation = std::move(p_folder); }
    // What a level's GameController reads its level and record through.
    GameHost& gameHost() { return m_host; }

    void changeState(ApplicationStateDefinition p_definition);
    ApplicationStateDefinition current() const { return m_current; }
    template <typename T>
    T& state(ApplicationStateDefinition p_definition) {
        return static_cast<T&>(*m_states.at(p_definition));
    }

    void setCurrentLevel(int p_level) override;
    void quit() override { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    void setPlayMusic(bool p_isOn) override;
    void setPlaySound(bool p_isOn) override;
    void setCurrentCross(bool p_collected);
    void save();
    // Unlocks the next level, makes it the record's current one and saves.
    void recordWin();

    // Plays this level text in place of the catalogue's; finishing it plays it again.
    void playLevelFile(std::string p_text) { m_levelFile = std::move(p_text); }
    bool playsLevelFile() const { return m_levelFile.has_value(); }

    // Hands the share text over at the end of this frame, reports the share at the end of the
    // next and then runs p_resume (the level is paused meanwhile).
    void takeShareImage(std::function<void()> p_resume);

private:
    class Host final : public GameHost {
    public:
        explicit Host(ApplicationController& p_app) : m_app(p_app) {}
        std::string currentLevelText() override;
        int currentLevelIndex() override { return m_app.m_levelData.getCurrentIndex(); }
        PlayerData& playerData() override { return *m_app.playerData(); }
        void setCurrentCross(bool p_collected) override { m_app.setCurrentCross(p_collected); }
        void save() override { m_app.save(); }
        void recordWin() override { m_app.recordWin(); }
        GameServiceController& gameServices() override { return *m_app.m_gameService; }

    private:
        ApplicationController& m_app;
    };

    StoredSettings& m_settings;
    Host m_host{*this};
    std::optional<std::string> m_levelFile;
    std::string m_savesLocation;
    int m_shareStep = 0;
    std::function<void()> m_shareResume;
    bool m_quitRequested = false;
};

} // namespace cv

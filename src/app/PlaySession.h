#pragma once

#include "app/GameScene.h"
#include "app/PlayerData.h"
#include "game/GameHost.h"
#include "levels/LevelData.h"
#include "services/GameServiceController.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cv {

class AudioManager;
class AudioOutput;
class Engine;
class StoredSettings;

// Plays levels one after another in a window until the application shell exists: completing a
// level unlocks and loads the next one of the catalogue, failing restarts it.
class PlaySession final : public GameHost {
public:
    PlaySession(Engine& p_engine, StoredSettings& p_settings, AudioOutput& p_output);

    // A level file, or the catalogue's level p_index. False with p_error when it cannot be played.
    bool start(const std::optional<std::filesystem::path>& p_file, int p_index, std::string* p_error);
    // Between display frames: moves on after a completed or failed level.
    bool afterFrame(std::string* p_error);
    void undo();
    void togglePause();
    GameController* controller() const { return m_scene.controller; }
    const std::string& levelName() const { return m_levelName; }

    std::string currentLevelText() override;
    int currentLevelIndex() override { return m_levels.getCurrentIndex(); }
    PlayerData& playerData() override { return m_store.playerData(); }
    void setCurrentCross(bool p_collected) override { m_store.setCurrentCross(p_collected); }
    void save() override { m_store.save(); }
    GameServiceController& gameServices() override { return m_services; }

private:
    bool loadLevel(std::string* p_error);
    void unloadLevel();

    Engine& m_engine;
    LevelData m_levels;
    PlayerDataStore m_store;
    NullGameServices m_services;
    AudioManager* m_audio = nullptr;
    GameScene m_scene;
    std::optional<std::string> m_fileText;
    std::string m_levelName;
    bool m_completed = false;
    bool m_failed = false;
};

} // namespace cv

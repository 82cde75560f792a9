#include "app/PlaySession.h"

#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "entities/Player.h"
#include "game/GameController.h"

#include <fstream>
#include <sstream>

namespace cv {

PlaySession::PlaySession(Engine& p_engine, StoredSettings& p_settings, AudioOutput& p_output)
    : m_engine(p_engine), m_levels(p_engine.resources().contentDir()), m_store(p_settings) {
    SceneObject& l_persistent = m_engine.createRoot("Persistent");
    m_audio = &l_persistent.addComponent<AudioManager>();
    m_audio->setOutput(p_output);
    m_audio->loadTable(m_engine.resources());
    m_levels.initialize();
    m_store.load(m_levels.getCount());
    m_levels.setCurrentLevel(m_store.playerData().currentLevel);
    m_audio->setPlayMusic(m_store.playerData().playMusic);
    m_audio->setPlaySound(m_store.playerData().playSound);
    // Straight into a level, as if level selection had just closed: no title ambience.
    m_audio->stopTitleAmbient();
}

std::string PlaySession::currentLevelText() {
    if (m_fileText) return *m_fileText;
    return m_levels.getCurrent();
}

bool PlaySession::start(const std::optional<std::filesystem::path>& p_file, int p_index, std::string* p_error) {
    if (p_file) {
        std::ifstream l_in(*p_file, std::ios::binary);
        if (!l_in) {
            if (p_error) *p_error = "Cannot read level file " + p_file->string();
            return false;
        }
        std::stringstream l_text;
        l_text << l_in.rdbuf();
        m_fileText = l_text.str();
        m_levelName = p_file->filename().string();
    } else {
        if (m_levels.getCount() == 0) {
            if (p_error) *p_error = "No levels are listed in content/levels/levels.txt";
            return false;
        }
        if (p_index < 0 || p_index >= m_levels.getCount()) {
            if (p_error) *p_error = "There is no level " + std::to_string(p_index) + " (the game has " +
                                    std::to_string(m_levels.getCount()) + ")";
            return false;
        }
        m_levels.setCurrentLevel(p_index);
    }
    return loadLevel(p_error);
}

bool PlaySession::loadLevel(std::string* p_error) {
    unloadLevel();
    m_completed = m_failed = false;
    m_scene = GameScene::build(m_engine);
    if (!m_fileText) m_levelName = "level " + std::to_string(m_levels.getCurrentIndex());
    std::string l_error;
    if (!m_scene.controller->initialize(*this, &l_error)) {
        if (p_error) *p_error = "Cannot play " + m_levelName + ": " + l_error;
        Log::warning("Cannot play " + m_levelName + ": " + l_error);
        unloadLevel();
        return false;
    }
    m_scene.controller->addLevelCompleteAction([this] {
        if (m_completed) return;
        m_completed = true;
        m_scene.controller->togglePause();
    });
    m_scene.controller->addLevelFailureAction([this] {
        if (m_failed) return;
        m_failed = true;
        m_scene.controller->togglePause();
    });
    return true;
}

void PlaySession::unloadLevel() {
    if (!m_scene.root) return;
    m_scene.root->destroy();
    m_engine.collectDestroyed();
    m_scene = {};
}

bool PlaySession::afterFrame(std::string* p_error) {
    if (m_completed && !m_fileText) {
        int l_next = m_levels.getCurrentIndex() + 1;
        if (l_next < m_levels.getCount()) {
            auto& l_entries = m_store.playerData().levelData;
            if (l_next < static_cast<int>(l_entries.size())) l_entries[l_next].unlocked = true;
            if (m_store.setCurrentLevel(l_next)) m_levels.setCurrentLevel(l_next);
        }
        m_store.save();
        return loadLevel(p_error);
    }
    if (m_completed || m_failed) return loadLevel(p_error);
    return true;
}

void PlaySession::undo() {
    GameController* l_controller = m_scene.controller;
    if (!l_controller || l_controller->isPaused()) return;
    Player* l_hunter = l_controller->player();
    if (l_hunter && l_hunter->active) l_controller->undo(false);
}

void PlaySession::togglePause() {
    if (m_scene.controller && !m_completed && !m_failed) m_scene.controller->togglePause();
}

} // namespace cv

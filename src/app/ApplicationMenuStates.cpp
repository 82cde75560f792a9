#include "app/ApplicationMenuStates.h"

#include "app/ApplicationController.h"
#include "app/SceneController.h"
#include "app/ViewController.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Input.h"

namespace cv {

namespace {

bool backKeyDown(ApplicationController& p_controller) { return p_controller.engine().input().backPressed; }

} // namespace

void ApplicationIntroState::enter() {
    if (AudioManager* l_audio = AudioManager::Instance(m_controller.engine())) l_audio->pauseMusic();
    m_introView = m_viewController.open(ViewDefinition::INTRO);
}

void ApplicationIntroState::update() {
    // Space or Enter count as the touch on a desktop.
    const InputState& l_input = m_controller.engine().input();
    if (l_input.pointer.downThisFrame || l_input.tapPressed || introFinished())
        m_controller.changeState(ApplicationStateDefinition::SERVICE_LOADING);
}

// The intro view does not report its end yet, so only a touch moves on.
bool ApplicationIntroState::introFinished() const { return false; }

void ApplicationIntroState::exit() { m_viewController.close(ViewDefinition::INTRO); }

void ApplicationServiceLoadingState::update() { m_controller.changeState(ApplicationStateDefinition::MAIN_MENU); }

void ApplicationMainMenuState::enter() {
    m_sceneController.loadScene("MainMenu", [this] { onSceneUnload(); }, nullptr);
}

void ApplicationMainMenuState::onSceneUnload() { m_mainMenu = m_viewController.open(ViewDefinition::MAIN_MENU); }

void ApplicationMainMenuState::onPlay() {
    m_viewController.close(ViewDefinition::MAIN_MENU);
    m_mainMenu = nullptr;
    const PlayerData& l_record = *m_controller.playerData();
    if (l_record.currentLevel < 0 || l_record.currentLevel >= static_cast<int>(l_record.levelData.size())) return;
    m_controller.changeState(l_record.levelData[l_record.currentLevel].unlocked ? ApplicationStateDefinition::GAME
                                                                                : ApplicationStateDefinition::LEVEL_SELECTION);
}

void ApplicationLevelSelectionState::enter() {
    if (AudioManager* l_audio = AudioManager::Instance(m_controller.engine())) l_audio->playMenuMusic();
    m_sceneController.loadScene("LevelSelection", [this] { onSceneUnloaded(); }, nullptr);
}

void ApplicationLevelSelectionState::onSceneUnloaded() {
    m_levelSelection = m_viewController.open(ViewDefinition::LEVEL_SELECTION);
}

void ApplicationLevelSelectionState::onLevelButton() {
    m_viewController.close(ViewDefinition::LEVEL_SELECTION);
    m_levelSelection = nullptr;
    m_controller.changeState(ApplicationStateDefinition::GAME);
}

void ApplicationLevelSelectionState::onBackButton() {
    m_viewController.close(ViewDefinition::LEVEL_SELECTION);
    m_levelSelection = nullptr;
    m_controller.changeState(ApplicationStateDefinition::MAIN_MENU);
}

void ApplicationEndGameState::enter() { m_menu = m_viewController.open(ViewDefinition::END_GAME); }

void ApplicationEndGameState::update() {
    if (backKeyDown(m_controller)) onExitButton();
}

void ApplicationEndGameState::onExitButton() {
    m_viewController.close(ViewDefinition::END_GAME);
    m_menu = nullptr;
    m_controller.changeState(ApplicationStateDefinition::MAIN_MENU);
}

} // namespace cv

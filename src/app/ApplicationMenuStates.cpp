/*
 * Moves the player between the screens outside a level. A state's enter opens its view, directly
 * or from the callback it hands to loadScene, and hangs its handler on the view's action list,
 * keeping the ticket. When the handler runs, it takes the action off, closes the view, clears the
 * pointer and then asks the controller for the next state. The intro differs: it polls in update
 * and closes its view in exit.
 */
#include "app/ApplicationMenuStates.h"

#include "app/ApplicationController.h"
#include "app/EndGameView.h"
#include "app/IntroView.h"
#include "app/LevelSelectionView.h"
#include "app/MainMenuView.h"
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
    // The cast gives null when the opened view is of another type, and introFinished then stays
    // false, so only input moves on.
    m_introView = dynamic_cast<IntroView*>(m_viewController.open(ViewDefinition::INTRO));
}

void ApplicationIntroState::update() {
    // Space or Enter count as the touch on a desktop.
    const InputState& l_input = m_controller.engine().input();
    if (l_input.pointer.downThisFrame || l_input.tapPressed || introFinished())
        m_controller.changeState(ApplicationStateDefinition::SERVICE_LOADING);
}

bool ApplicationIntroState::introFinished() const {
    // The lookup comes before the read of finished: exit closes the view but leaves m_introView
    // set, so the pointer alone does not show that the view is still open.
    return m_introView && m_viewController.m_open.count(ViewDefinition::INTRO) && m_introView->finished;
}

void ApplicationIntroState::exit() { m_viewController.close(ViewDefinition::INTRO); }

// Waits for nothing: the first update already asks for the main menu.
void ApplicationServiceLoadingState::update() { m_controller.changeState(ApplicationStateDefinition::MAIN_MENU); }

void ApplicationMainMenuState::enter() {
    m_sceneController.loadScene("MainMenu", [this] { onSceneUnload(); }, nullptr);
}

void ApplicationMainMenuState::onSceneUnload() {
    m_mainMenu = dynamic_cast<MainMenuView*>(m_viewController.open(ViewDefinition::MAIN_MENU));
    // The ticket is what onPlay needs to take this same action off again.
    if (m_mainMenu) m_playTicket = m_mainMenu->addPlayAction([this] { onPlay(); });
}

void ApplicationMainMenuState::onPlay() {
    // Must come before the close, while m_mainMenu still points to the open view.
    if (m_mainMenu) m_mainMenu->removePlayAction(m_playTicket);
    m_viewController.close(ViewDefinition::MAIN_MENU);
    m_mainMenu = nullptr;
    const PlayerData& l_record = *m_controller.playerData();
    // The index is checked before levelData is read: with 10 entries, 0 to 9 pass, while -1 and 10
    // return.
    if (l_record.currentLevel < 0 || l_record.currentLevel >= static_cast<int>(l_record.levelData.size())) return;
    // An unlocked current level starts at once; a locked one sends the player to choose another.
    m_controller.changeState(l_record.levelData[l_record.currentLevel].unlocked ? ApplicationStateDefinition::GAME
                                                                                : ApplicationStateDefinition::LEVEL_SELECTION);
}

void ApplicationLevelSelectionState::enter() {
    if (AudioManager* l_audio = AudioManager::Instance(m_controller.engine())) l_audio->playMenuMusic();
    m_sceneController.loadScene("LevelSelection", [this] { onSceneUnloaded(); }, nullptr);
}

void ApplicationLevelSelectionState::onSceneUnloaded() {
    m_levelSelection = dynamic_cast<LevelSelectionView*>(m_viewController.open(ViewDefinition::LEVEL_SELECTION));
    if (!m_levelSelection) return;
    m_levelTicket = m_levelSelection->addLevelAction([this] { onLevelButton(); });
    m_backTicket = m_levelSelection->addBackAction([this] { onBackButton(); });
}

// The tickets belong to the view they came from, so both handlers call this before they close the
// view and clear the pointer.
void ApplicationLevelSelectionState::removeActions() {
    if (!m_levelSelection) return;
    m_levelSelection->removeLevelAction(m_levelTicket);
    m_levelSelection->removeBackAction(m_backTicket);
}

void ApplicationLevelSelectionState::onLevelButton() {
    removeActions();
    m_viewController.close(ViewDefinition::LEVEL_SELECTION);
    m_levelSelection = nullptr;
    m_controller.changeState(ApplicationStateDefinition::GAME);
}

void ApplicationLevelSelectionState::onBackButton() {
    removeActions();
    m_viewController.close(ViewDefinition::LEVEL_SELECTION);
    m_levelSelection = nullptr;
    m_controller.changeState(ApplicationStateDefinition::MAIN_MENU);
}

void ApplicationEndGameState::enter() {
    m_menu = dynamic_cast<EndGameView*>(m_viewController.open(ViewDefinition::END_GAME));
    if (m_menu) m_exitTicket = m_menu->addExitAction([this] { onExitButton(); });
}

void ApplicationEndGameState::update() {
    // The back key takes the same path as the button, which also copes with a null m_menu.
    if (backKeyDown(m_controller)) onExitButton();
}

void ApplicationEndGameState::onExitButton() {
    if (m_menu) m_menu->removeExitAction(m_exitTicket);
    m_viewController.close(ViewDefinition::END_GAME);
    m_menu = nullptr;
    m_controller.changeState(ApplicationStateDefinition::MAIN_MENU);
}

} // namespace cv

/*
 * Runs a level from loading to leaving. enter loads the Game scene; onSceneUnload opens the HUD
 * and hooks its buttons, and onSceneLoad starts the level and hooks its end. Buttons, keys and
 * level events then lead to a restart, the next level or a menu, and those exits go through
 * removeListeners before the state changes. Pausing is a toggle shared by the pause menu, shares
 * and panels, so separate flags remember whose pause it is. Hooked actions are held as tickets,
 * with 0 meaning none.
 */
#include "app/ApplicationGameState.h"

#include "app/LondonToEgyptTransition.h"

#include "app/ApplicationController.h"
#include "app/GameHud.h"
#include "app/PauseMenu.h"
#include "app/ReviveMenu.h"
#include "app/SceneController.h"
#include "app/View.h"
#include "app/ViewController.h"
#include "audio/AudioManager.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "entities/Player.h"
#include "game/GameController.h"
#include "game/GameHost.h"
#include "map/MapController.h"
#include "services/AdsController.h"
#include "services/GameServiceController.h"

namespace cv {

// Also runs for a restart and for the next level, where changeState re-enters this same object
// with the members of the previous level still set.
void ApplicationGameState::enter() {
    m_gameService = &m_controller.gameService();
    // The delayed call captures only the ads controller, so it does not touch this state or its
    // level if the player has moved on within the delay.
    if (AdsController* l_ads = m_controller.adsController())
        m_controller.engine().tweens().delayedCall(INTERSTITIAL_LOAD_DELAY, [l_ads] { l_ads->loadInterstital(); }, true);
    // Until the new level is in, there is no level to pause or undo.
    m_gameController = nullptr;
    m_gameObject = nullptr;
    // On the first entry m_levelData is null until the line after this, and onSceneLoad reads it,
    // so that callback has to come after loadScene has returned.
    m_sceneController.loadScene("Game", [this] { onSceneUnload(); }, [this] { onSceneLoad(); });
    m_levelData = m_controller.levelData();
}

// The HUD is hooked up before the level is ready. Until onSceneLoad has set one,
// liveGameController returns null and the settings, undo and share handlers do nothing.
void ApplicationGameState::onSceneUnload() {
    m_gameHud = dynamic_cast<GameHud*>(m_viewController.open(ViewDefinition::GAME_HUD));
    if (!m_gameHud) return;
    m_settingsTicket = m_gameHud->addSettingsAction([this] { onSettingsButton(); });
    m_undoTicket = m_gameHud->addUndoAction([this] { onUndoButton(); });
    m_achievementsTicket = m_gameHud->addAchievementsAction([this] { onAchievementsButton(); });
    m_shareTicket = m_gameHud->addShareAction([this] { onShareButton(); });
}

void ApplicationGameState::onSceneLoad() {
    GameController* l_controller = m_controller.engine().findComponent<GameController>();
    if (!l_controller) {
        Log::warning("The Game scene has no GameController");
        return;
    }
    std::string l_error;
    // On failure m_gameController stays null, so the rest of the state acts as if there were no
    // level, and the message waits for takeLevelError. Levels are numbered from one in it: index 4
    // is reported as "Level 5".
    if (!l_controller->initialize(m_controller.gameHost(), &l_error)) {
        m_levelError = m_controller.playsLevelFile()
                           ? "This level file cannot be played: " + l_error
                           : "Level " + std::to_string(m_levelData->getCurrentIndex() + 1) + " cannot be played: " + l_error;
        Log::warning(m_levelError);
        return;
    }
    m_gameController = l_controller;
    m_gameObject = &l_controller->object();
    m_gameController->setHud(m_gameHud);
    if (m_gameHud) {
        const std::string& l_name = m_gameController->map().level().name;
        // A level file has no place in the catalogue, so it passes 0, a number no catalogue level
        // gets: index 0 is passed as 1.
        int l_number = m_controller.playsLevelFile() ? 0 : m_levelData->getCurrentIndex() + 1;
        m_gameHud->showLevelTitle(l_number, l_name);
    }
    m_levelCompleteTicket = m_gameController->addLevelCompleteAction([this] { onLevelComplete(); });
    m_levelFailureTicket = m_gameController->addLevelFailureAction([this] { onLevelFailure(); });
}

// Tests the object's address before giving out the controller, so a level whose scene is gone
// reads as null. Ask again after anything that may change the state instead of keeping the
// pointer.
GameController* ApplicationGameState::liveGameController() const {
    return m_gameObject && m_controller.engine().isAlive(m_gameObject) ? m_gameController : nullptr;
}

bool ApplicationGameState::isOpen(ViewDefinition p_definition) const {
    return m_viewController.m_open.count(p_definition) != 0;
}

void ApplicationGameState::update() {
    GameController* l_level = liveGameController();
    if (l_level && m_controller.engine().input().backPressed) {
        // Back only works the pause menu: a level paused for another reason (the revive menu, a
        // share, a finish) or running under the cut-scene ignores it.
        if (l_level->isPaused()) {
            if (m_pausedForMenu) onResumeButton();
        } else if (!m_transition && !l_level->levelCompleted()) {
            onSettingsButton();
        }
    }
    if (l_level && m_controller.engine().input().restartPressed && !m_transition && !l_level->levelCompleted()) {
        // The restart key is the menus' restart: the revive menu's while it is up, else the pause menu's.
        if (isOpen(ViewDefinition::REVIVE_MENU)) onCancelReviveButton();
        else onRestartButton();
        // The restart has already re-entered this state, so the checks below, meant for a running
        // level, wait for the next frame.
        return;
    }
    // Fetched anew because the Back handling above may have run a menu handler.
    if (GameController* l_now = liveGameController()) holdForPanels(*l_now);
    if (m_transition && transitionFinished()) onTransitionFinished();
}

// A panel over a running level pauses it once and sets the flag; when no panel is left, the flag
// lets the pause be lifted. A panel opened over the pause menu finds the level already paused, the
// flag stays false, and closing the panel leaves the menu's pause in place.
void ApplicationGameState::holdForPanels(GameController& p_level) {
    bool l_panel = isOpen(ViewDefinition::ACHIEVEMENTS) || isOpen(ViewDefinition::ABOUT) ||
                   isOpen(ViewDefinition::PRIVACY);
    if (l_panel && !m_pausedForPanel && !p_level.isPaused()) {
        p_level.togglePause();
        m_pausedForPanel = true;
    } else if (!l_panel && m_pausedForPanel) {
        m_pausedForPanel = false;
        // Something else may have lifted the pause meanwhile, and a blind toggle would then set it
        // again.
        if (p_level.isPaused()) p_level.togglePause();
    }
}

bool ApplicationGameState::transitionFinished() const { return m_transition && m_transition->finished(); }

// Does for the last London level what onLevelComplete does at once for the others: toggle the
// pause, unhook the HUD and move on.
void ApplicationGameState::onTransitionFinished() {
    if (GameController* l_level = liveGameController()) l_level->togglePause();
    removeGameHudActions();
    onNextButton();
    // Closed only after onNextButton, so the cut-scene view is still open when the state change is
    // started.
    m_viewController.close(ViewDefinition::TRANSITION_LONDON_TO_EGYPT);
    m_transition = nullptr;
}

void ApplicationGameState::onSettingsButton() {
    GameController* l_level = liveGameController();
    if (!l_level) return;
    l_level->togglePause();
    m_pausedForMenu = true;
    m_pauseMenu = dynamic_cast<PauseMenu*>(m_viewController.open(ViewDefinition::PAUSE_MENU));
    if (!m_pauseMenu) return;
    m_restartTicket = m_pauseMenu->addRestartAction([this] { onRestartButton(); });
    m_quitTicket = m_pauseMenu->addQuitAction([this] { onQuitButton(); });
    m_resumeTicket = m_pauseMenu->addResumeAction([this] { onResumeButton(); });
    m_exitTicket = m_pauseMenu->addExitAction([this] { onExitButton(); });
}

void ApplicationGameState::onResumeButton() {
    removePauseMenuActions();
    m_viewController.closeImmediate(ViewDefinition::PAUSE_MENU);
    m_pauseMenu = nullptr;
    // Without the flag the pause is not the menu's, and toggling would disturb it. The flag is
    // cleared before the toggle, so a second resume changes nothing.
    if (!m_pausedForMenu) return;
    m_pausedForMenu = false;
    if (GameController* l_level = liveGameController()) l_level->togglePause();
}

void ApplicationGameState::onRestartButton() {
    if (AdsController* l_ads = m_controller.adsController()) l_ads->showInterstital();
    // Must come before changeState: enter clears m_gameController and m_gameObject, and the old
    // level's actions could then no longer be reached for removal. The same holds for quitting and
    // exiting.
    removeListeners();
    m_controller.changeState(ApplicationStateDefinition::GAME);
}

void ApplicationGameState::onQuitButton() {
    removeListeners();
    m_controller.changeState(ApplicationStateDefinition::LEVEL_SELECTION);
}

void ApplicationGameState::onExitButton() {
    removeListeners();
    m_controller.changeState(ApplicationStateDefinition::MAIN_MENU);
}

void ApplicationGameState::onUndoButton() {
    GameController* l_level = liveGameController();
    Player* l_hunter = l_level ? l_level->player() : nullptr;
    if (l_hunter && l_hunter->active) l_level->undo(false);
}

void ApplicationGameState::onUndoKey() {
    GameController* l_level = liveGameController();
    if (!l_level) return;
    // Both tests are needed: the pointer is null if the opened view was not a ReviveMenu, and it
    // can outlast the view's closing.
    if (m_reviveMenu && isOpen(ViewDefinition::REVIVE_MENU)) {
        m_reviveMenu->pressRevive();
        return;
    }
    if (!l_level->isPaused()) onUndoButton();
}

void ApplicationGameState::onAchievementsButton() {
    m_gameService->showAchievements();
    // Called here as well as from update, so an open panel holds the level at once and not a frame
    // later.
    if (GameController* l_level = liveGameController()) holdForPanels(*l_level);
}

void ApplicationGameState::onShareButton() {
    GameController* l_level = liveGameController();
    // A share over a pause of another kind would lift that pause when it ends.
    if (!l_level || l_level->isPaused() || m_pausedForShare) return;
    l_level->togglePause();
    m_pausedForShare = true;
    // removeListeners clears m_pausedForShare, so if the level is left or restarted before the
    // share ends, this callback returns without touching the pause of the level that follows.
    m_controller.takeShareImage([this] {
        // Only the pause this share set, and only while its level is still on.
        if (!m_pausedForShare) return;
        m_pausedForShare = false;
        GameController* l_now = liveGameController();
        if (l_now && l_now->isPaused()) l_now->togglePause();
    });
}

void ApplicationGameState::onLevelComplete() {
    // Index 11 is the twelfth level. A level file leaves the catalogue index where it was, so it
    // has to be ruled out separately. update watches the cut-scene and calls onTransitionFinished
    // when it ends.
    if (m_levelData->getCurrentIndex() == LAST_LONDON_LEVEL && !m_controller.playsLevelFile()) {
        // The cut-scene runs over the finished level; no interstitial after this one.
        m_transition = dynamic_cast<LondonToEgyptTransition*>(m_viewController.open(ViewDefinition::TRANSITION_LONDON_TO_EGYPT));
        return;
    }
    if (AdsController* l_ads = m_controller.adsController()) l_ads->showInterstital();
    if (GameController* l_level = liveGameController()) l_level->togglePause();
    removeGameHudActions();
    onNextButton();
}

// m_pausedForMenu stays false here, which is why Back cannot lift this pause. The way out is a
// finished reward ad, which revives, or onCancelReviveButton, which restarts.
void ApplicationGameState::onLevelFailure() {
    GameController* l_level = liveGameController();
    if (!l_level) return;
    l_level->togglePause();
    m_reviveMenu = dynamic_cast<ReviveMenu*>(m_viewController.open(ViewDefinition::REVIVE_MENU));
    if (!m_reviveMenu) return;
    m_reviveTicket = m_reviveMenu->addReviveAction([this] { onReviveButton(); });
    m_reviveQuitTicket = m_reviveMenu->addQuitAction([this] { onCancelReviveButton(); });
}

void ApplicationGameState::onReviveButton() {
    // Has to precede the close, because removeReviveMenuActions does nothing once the menu is no
    // longer open.
    removeReviveMenuActions();
    m_viewController.close(ViewDefinition::REVIVE_MENU);
    m_reviveMenu = nullptr;
    AdsController* l_ads = m_controller.adsController();
    if (!l_ads) {
        onCancelReviveButton();
        return;
    }
    // Hooked before the ad is shown, so a result reported from within showRewardAd is not missed.
    m_rewardTicket = l_ads->addRewardAdCompleteAction([this](bool p_finished) { onRewardAdComplete(p_finished); });
    l_ads->showRewardAd();
}

void ApplicationGameState::onRewardAdComplete(bool p_finished) {
    // The listener serves one ad only. Zeroing the ticket keeps onCancelReviveButton from removing
    // it a second time.
    if (AdsController* l_ads = m_controller.adsController()) l_ads->removeRewardAdCompleteAction(m_rewardTicket);
    m_rewardTicket = 0;
    if (!p_finished) {
        onCancelReviveButton();
        return;
    }
    if (GameController* l_level = liveGameController()) l_level->revive();
}

// Reached from the menu's quit, the restart key, a missing ads controller and an unfinished ad.
// The menu and the reward listener may be gone by then, so each is tested before it is taken down.
void ApplicationGameState::onCancelReviveButton() {
    if (AdsController* l_ads = m_controller.adsController(); l_ads && m_rewardTicket != 0)
        l_ads->removeRewardAdCompleteAction(m_rewardTicket);
    m_rewardTicket = 0;
    if (AudioManager* l_audio = AudioManager::Instance(m_controller.engine())) l_audio->stopHeartbeatAmbient();
    if (isOpen(ViewDefinition::REVIVE_MENU)) {
        removeReviveMenuActions();
        m_viewController.closeImmediate(ViewDefinition::REVIVE_MENU);
    }
    m_reviveMenu = nullptr;
    removeGameHudActions();
    onRestartButton();
}

// With 20 levels and 20 entries, index 4 unlocks entry 5 and plays it, and index 19 leads to
// END_GAME. If the record had only 10 entries, index 9 would match neither branch and fall back to
// MAIN_MENU. A level file is played again.
void ApplicationGameState::onNextButton() {
    const int l_index = m_levelData->getCurrentIndex();
    const int l_count = m_levelData->getCount();
    auto& l_entries = m_controller.playerData()->levelData;
    ApplicationStateDefinition l_next = ApplicationStateDefinition::MAIN_MENU;
    if (m_controller.playsLevelFile()) {
        l_next = ApplicationStateDefinition::GAME;
    } else if (l_index < l_count - 1 && l_index + 1 < static_cast<int>(l_entries.size())) {
        l_entries[l_index + 1].unlocked = true;
        // recordWin moves only the record; this call also moves the catalogue, so the scene loaded
        // next reads the new level.
        m_controller.setCurrentLevel(l_index + 1);
        m_controller.save();
        l_next = ApplicationStateDefinition::GAME;
    } else if (l_index == l_count - 1) {
        l_next = ApplicationStateDefinition::END_GAME;
    }
    removeListeners();
    m_controller.changeState(l_next);
}

// m_gameHud is not cleared when the view closes, hence the open test. Some paths come here twice,
// once directly and once through removeListeners; by then the tickets are 0.
void ApplicationGameState::removeGameHudActions() {
    if (!m_gameHud || !isOpen(ViewDefinition::GAME_HUD)) return;
    m_gameHud->removeSettingsAction(m_settingsTicket);
    m_gameHud->removeUndoAction(m_undoTicket);
    m_gameHud->removeAchievementsAction(m_achievementsTicket);
    m_gameHud->removeShareAction(m_shareTicket);
    m_settingsTicket = m_undoTicket = m_achievementsTicket = m_shareTicket = 0;
}

void ApplicationGameState::removePauseMenuActions() {
    if (!m_pauseMenu || !isOpen(ViewDefinition::PAUSE_MENU)) return;
    m_pauseMenu->removeRestartAction(m_restartTicket);
    m_pauseMenu->removeQuitAction(m_quitTicket);
    m_pauseMenu->removeResumeAction(m_resumeTicket);
    m_pauseMenu->removeExitAction(m_exitTicket);
    m_restartTicket = m_quitTicket = m_resumeTicket = m_exitTicket = 0;
}

void ApplicationGameState::removeReviveMenuActions() {
    if (!m_reviveMenu || !isOpen(ViewDefinition::REVIVE_MENU)) return;
    m_reviveMenu->removeReviveAction(m_reviveTicket);
    m_reviveMenu->removeQuitAction(m_reviveQuitTicket);
    m_reviveTicket = m_reviveQuitTicket = 0;
}

// Shared by the ways out of a level. Actions are removed before their view is closed, since the
// helpers skip views that are not open. The pause flags are dropped without toggling because the
// level is being left; if a panel is still open over the next level, holdForPanels pauses that one
// afresh.
void ApplicationGameState::removeListeners() {
    if (isOpen(ViewDefinition::PAUSE_MENU)) {
        removePauseMenuActions();
        m_viewController.close(ViewDefinition::PAUSE_MENU);
    }
    m_pauseMenu = nullptr;
    m_pausedForMenu = false;
    m_pausedForShare = false;
    m_pausedForPanel = false;
    removeGameHudActions();
    m_viewController.close(ViewDefinition::GAME_HUD);
    if (GameController* l_level = liveGameController()) {
        l_level->removeLevelCompleteAction(m_levelCompleteTicket);
        l_level->removeLevelFailureAction(m_levelFailureTicket);
    }
    m_levelCompleteTicket = m_levelFailureTicket = 0;
}

} // namespace cv

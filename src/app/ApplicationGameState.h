#pragma once

#include <string>
#include <utility>

#include "app/ApplicationState.h"
#include "app/ViewDefinition.h"

namespace cv {

class LondonToEgyptTransition;

class GameController;
class GameHud;
class GameServiceController;
class LevelData;
class PauseMenu;
class ReviveMenu;
class SceneObject;
class View;

// A level on screen: wires the in-level views to the level and moves on when it ends.
class ApplicationGameState final : public ApplicationState {
public:
    // After this level the Egypt levels begin, behind a cut-scene.
    static constexpr int LAST_LONDON_LEVEL = 11;
    static constexpr float INTERSTITIAL_LOAD_DELAY = 0.8f;

    using ApplicationState::ApplicationState;
    void enter() override;
    void update() override;

    void onSceneUnload();
    void onSceneLoad();

    void onSettingsButton();
    void onResumeButton();
    void onRestartButton();
    void onQuitButton();
    void onExitButton();
    void onUndoButton();
    // The undo key (Backspace, Z, the gamepad's X): on the revive menu it revives, otherwise it
    // is the HUD's undo while the level runs.
    void onUndoKey();
    void onAchievementsButton();
    void onShareButton();
    void onLevelComplete();
    void onLevelFailure();
    void onReviveButton();
    void onRewardAdComplete(bool p_finished);
    void onCancelReviveButton();
    void onNextButton();
    // The cut-scene after the last London level has played out or was skipped.
    void onTransitionFinished();
    bool transitionFinished() const;
    // The level this state wired, while its scene is still there.
    GameController* liveGameController() const;
    // Why the level just loaded cannot be played, once; empty when it can.
    std::string takeLevelError() { return std::exchange(m_levelError, {}); }

    GameController* m_gameController = nullptr;
    LevelData* m_levelData = nullptr;
    GameHud* m_gameHud = nullptr;
    ReviveMenu* m_reviveMenu = nullptr;
    PauseMenu* m_pauseMenu = nullptr;
    GameServiceController* m_gameService = nullptr;
    LondonToEgyptTransition* m_transition = nullptr;

private:
    void removeGameHudActions();
    void removePauseMenuActions();
    void removeReviveMenuActions();
    void removeListeners();
    bool isOpen(ViewDefinition p_definition) const;
    // The level waits while an achievements, about or privacy panel is over it.
    void holdForPanels(GameController& p_level);

    SceneObject* m_gameObject = nullptr;
    // The pause is the pause menu's, so Back may lift it.
    bool m_pausedForMenu = false;
    // The pause of a share under way, which its end lifts.
    bool m_pausedForShare = false;
    bool m_pausedForPanel = false;
    std::string m_levelError;
    int m_levelCompleteTicket = 0;
    int m_levelFailureTicket = 0;
    int m_rewardTicket = 0;
    int m_settingsTicket = 0, m_undoTicket = 0, m_achievementsTicket = 0, m_shareTicket = 0;
    int m_restartTicket = 0, m_quitTicket = 0, m_resumeTicket = 0, m_exitTicket = 0;
    int m_reviveTicket = 0, m_reviveQuitTicket = 0;
};

} // namespace cv

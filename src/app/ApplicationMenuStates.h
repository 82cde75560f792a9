/*
 * Declares the states for the intro, service loading, main menu, level selection and end screens.
 * Each overrides only the hooks it needs and inherits empty ones for the rest. Apart from service
 * loading, each keeps a pointer to its view, which it closes through the view controller and does
 * not delete itself.
 */
#pragma once

#include "app/ApplicationState.h"

namespace cv {

// Forward declarations are enough here, as the states hold only pointers to these views.
class EndGameView;
class IntroView;
class LevelSelectionView;
class MainMenuView;

// The states outside a level. Their handlers are public: the views' action lists call them.

class ApplicationIntroState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void update() override;
    void exit() override;
    // Whether the intro view has played out; a touch moves on earlier.
    bool introFinished() const;

    IntroView* m_introView = nullptr;
};

class ApplicationServiceLoadingState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void update() override;
};

class ApplicationMainMenuState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void onSceneUnload();
    void onPlay();

    MainMenuView* m_mainMenu = nullptr;
    // Set when the action is added; -1 until then.
    int m_playTicket = -1;
};

class ApplicationLevelSelectionState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void onSceneUnloaded();
    void onLevelButton();
    void onBackButton();

    LevelSelectionView* m_levelSelection = nullptr;
    int m_levelTicket = -1;
    int m_backTicket = -1;

private:
    // Shared by both handlers, so that either way out takes off both actions.
    void removeActions();
};

class ApplicationEndGameState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void update() override;
    void onExitButton();

    EndGameView* m_menu = nullptr;
    int m_exitTicket = -1;
};

} // namespace cv

#pragma once

#include "app/ApplicationState.h"

namespace cv {

class View;

// The states outside a level. Their handlers are public: the views' action lists call them.

class ApplicationIntroState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void update() override;
    void exit() override;
    // Whether the intro view has played out; a touch moves on earlier.
    bool introFinished() const;

    View* m_introView = nullptr;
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

    View* m_mainMenu = nullptr;
};

class ApplicationLevelSelectionState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void onSceneUnloaded();
    void onLevelButton();
    void onBackButton();

    View* m_levelSelection = nullptr;
};

class ApplicationEndGameState final : public ApplicationState {
public:
    using ApplicationState::ApplicationState;
    void enter() override;
    void update() override;
    void onExitButton();

    View* m_menu = nullptr;
};

} // namespace cv

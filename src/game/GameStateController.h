#pragma once

#include "game/GameStateDefinition.h"

#include <map>
#include <memory>

namespace cv {

class GameController;
class GameState;

// The level's state machine: one state object per definition, stepped once per logic step.
class GameStateController {
public:
    GameStateController();
    ~GameStateController();

    void initialize(GameController& p_controller);
    void setState(GameStateDefinition p_state);
    void update();
    GameStateDefinition current() const { return m_current; }
    GameState* state(GameStateDefinition p_state) const;

private:
    GameStateDefinition m_current = GameStateDefinition::INTRO;
    GameController* m_controller = nullptr;
    std::map<GameStateDefinition, std::unique_ptr<GameState>> m_states;
};

} // namespace cv

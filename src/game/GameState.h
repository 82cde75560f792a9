/*
 * Gives every state empty default hooks and access to the turn counters, which live in the
 * controller and so carry over from one state to the next.
 */
#pragma once

namespace cv {

class GameController;
class GameStateController;
class MapController;
class Player;

// One state of the level's state machine.
class GameState {
public:
    explicit GameState(GameController& p_controller);
    virtual ~GameState() = default;

    virtual void start() {}
    virtual void update() {}
    virtual void end() {}

protected:
    int& turnCount();
    int& turnFrames();

    GameController& m_controller;
    GameStateController& m_stateController;
    MapController& m_map;
    Player* m_player;
};

} // namespace cv

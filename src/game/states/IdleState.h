#pragma once

#include "core/Math.h"
#include "game/GameState.h"

namespace cv {

// Waits for the hunter's input and starts his turn: a step, a push, a throw or a reload.
class IdleState final : public GameState {
public:
    using GameState::GameState;
    static constexpr int PROMPT_DELAY = 90;

    void start() override;
    void update() override;

private:
    // A refused move starts no turn and takes no snapshot.
    void tryMove(int p_input);
    void throwStake();
    // Says no once per press: a key held against a wall does not bump at every step.
    void refuse(Vec2 p_direction);

    int m_promptCount = 0;
    bool m_promptOpen = true;
    Vec2 m_refused;
};

} // namespace cv

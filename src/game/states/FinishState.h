#pragma once

#include "game/GameState.h"

namespace cv {

// The exit animation, then the level-complete report every step until the level is left.
class FinishState final : public GameState {
public:
    using GameState::GameState;
    void start() override;
    void update() override;

private:
    float m_finishCount = 0;
};

} // namespace cv

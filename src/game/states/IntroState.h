#pragma once

#include "game/GameState.h"

namespace cv {

// The hunter's entrance: a fixed count of logic steps before the first input.
class IntroState final : public GameState {
public:
    using GameState::GameState;
    void start() override;
    void update() override;

private:
    int m_introCount = 0;
};

} // namespace cv

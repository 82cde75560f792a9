#pragma once

#include "game/GameState.h"

namespace cv {

// Nothing moves; only the turn counter runs on, and the music is quieter.
class PauseState final : public GameState {
public:
    using GameState::GameState;
    void start() override;
    void update() override;
    void end() override;
};

} // namespace cv

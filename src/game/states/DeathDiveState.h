#pragma once

#include "game/GameState.h"

namespace cv {

// The dead hunter drops cell by cell until something holds him.
class DeathDiveState final : public GameState {
public:
    using GameState::GameState;
    void start() override;
    void update() override;
};

} // namespace cv

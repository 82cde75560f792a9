#pragma once

#include "game/GameState.h"

namespace cv {

// Lets a lunge finish, then reports the failure every step until the level is paused.
class DeathState final : public GameState {
public:
    using GameState::GameState;
    void start() override;
    void update() override;

private:
    float m_deathCount = 0;
};

} // namespace cv

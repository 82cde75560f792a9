#pragma once

#include "game/GameState.h"

namespace cv {

// Slides the monsters for three steps, checks collisions, then drops or frees the hunter.
class EnemyMoveState final : public GameState {
public:
    using GameState::GameState;
    void update() override;
};

} // namespace cv

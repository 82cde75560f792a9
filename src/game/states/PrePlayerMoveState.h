#pragma once

#include "game/GameState.h"

namespace cv {

// Plans every object on the hunter's side, then hands over to the move at once.
class PrePlayerMoveState final : public GameState {
public:
    using GameState::GameState;
    void start() override;
};

} // namespace cv

#pragma once

#include "game/GameState.h"

namespace cv {

// Slides the hunter's side for three steps, checks collisions, then plans the monsters.
class PlayerMoveState final : public GameState {
public:
    using GameState::GameState;
    void update() override;

private:
    void planMonsters();
};

} // namespace cv

/*
 * Numbers the level's states from 0 to 8, which also orders the state controller's map.
 */
#pragma once

#include <string>

namespace cv {

enum class GameStateDefinition {
    INTRO = 0,
    IDLE = 1,
    PLAYER_MOVE = 2,
    PRE_PLAYER_MOVE = 3,
    ENEMY_MOVE = 4,
    FINISH = 5,
    DEATH = 6,
    DEATH_DIVE = 7,
    PAUSE = 8,
};

std::string toText(GameStateDefinition p_state);

} // namespace cv

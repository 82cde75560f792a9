/*
 * Turns a state into text spelled like its enumerator.
 */
#include "game/GameStateDefinition.h"

namespace cv {

std::string toText(GameStateDefinition p_state) {
    switch (p_state) {
    case GameStateDefinition::INTRO: return "INTRO";
    case GameStateDefinition::IDLE: return "IDLE";
    case GameStateDefinition::PLAYER_MOVE: return "PLAYER_MOVE";
    case GameStateDefinition::PRE_PLAYER_MOVE: return "PRE_PLAYER_MOVE";
    case GameStateDefinition::ENEMY_MOVE: return "ENEMY_MOVE";
    case GameStateDefinition::FINISH: return "FINISH";
    case GameStateDefinition::DEATH: return "DEATH";
    case GameStateDefinition::DEATH_DIVE: return "DEATH_DIVE";
    case GameStateDefinition::PAUSE: return "PAUSE";
    }
    // Reached only by a value outside the enumerators, such as a cast of 9; without a default
    // label, compilers can warn about a forgotten case.
    return "UNKNOWN";
}

} // namespace cv

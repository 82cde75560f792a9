/*
 * Identifies interface panels by explicit numbers; the view controller keys its maps by them and
 * prints the number in warnings.
 */
#pragma once

namespace cv {

enum class ViewDefinition {
    INTRO = 0,
    MAIN_MENU = 1,
    LEVEL_SELECTION = 2,
    GAME_HUD = 3,
    PAUSE_MENU = 4,
    LEVEL_COMPLETE = 5,
    LEVEL_FAILURE = 6,
    END_GAME = 7,
    TRANSITION_OVERLAY = 8,
    REVIVE_MENU = 9,
    POPUP = 10,
    GAME_SERVICE_MENU = 11,
    TRANSITION_LONDON_TO_EGYPT = 12,
    ACHIEVEMENTS = 13,
    ABOUT = 14,
    PRIVACY = 15,
};

} // namespace cv

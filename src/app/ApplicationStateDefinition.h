/*
 * Names the application states that changeState can be asked for.
 */
#pragma once

namespace cv {

enum class ApplicationStateDefinition {
    INTRO = 0,
    SERVICE_LOADING = 1,
    MAIN_MENU = 2,
    LEVEL_SELECTION = 3,
    GAME = 4,
    END_GAME = 5,
};

} // namespace cv

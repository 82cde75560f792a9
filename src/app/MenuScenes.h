#pragma once

namespace cv {

class Engine;
class SceneSet;

// The swapped scenes behind the main menu and level selection: the London night over the whole view.
constexpr const char* MAIN_MENU_SCENE = "MainMenu";
constexpr const char* LEVEL_SELECTION_SCENE = "LevelSelection";

void addMenuScenes(SceneSet& p_scenes);
// Builds one of them where the camera looks now, with its weather (rain on request).
void buildMenuScene(Engine& p_engine, bool p_rain = false);

} // namespace cv

#include "app/MenuScenes.h"

#include "core/Engine.h"
#include "core/Log.h"

#include <algorithm>

namespace cv {

namespace {

// The backdrop picture in world units (320 x 180 pixels, 32 to a unit).
constexpr float BACKDROP_WIDTH = 10.0f;
constexpr float BACKDROP_HEIGHT = 5.625f;

} // namespace

void addMenuScenes(SceneSet& p_scenes) {
    p_scenes.add(MAIN_MENU_SCENE, [](Engine& p_engine) { buildMenuScene(p_engine, false); });
    p_scenes.add(LEVEL_SELECTION_SCENE, [](Engine& p_engine) { buildMenuScene(p_engine, true); });
}

void buildMenuScene(Engine& p_engine, bool p_rain) {
    SceneObject* l_backdrop = p_engine.resources().instantiate(p_engine, "Prefabs/menus/MenuBackdrop", nullptr);
    if (!l_backdrop) {
        Log::warning("No menu backdrop to show");
        return;
    }
    const Camera& l_camera = p_engine.camera();
    // Covers the view on any screen shape; the picture's edges may fall outside.
    float l_scale = std::max(2.0f * l_camera.halfHeight() / BACKDROP_HEIGHT, 2.0f * l_camera.halfWidth() / BACKDROP_WIDTH);
    l_backdrop->setLocalPosition({l_camera.position.x, l_camera.position.y, 0});
    l_backdrop->setLocalScale({l_scale, l_scale, 1});
    // Clouds and lightning over both; the moon's glow and the rain only where the menu is busy
    // anyway, so the title screen redraws seldom.
    SceneObject* l_weather = p_engine.resources().instantiate(p_engine, "Prefabs/menus/MenuWeather", l_backdrop);
    if (!l_weather) Log::warning("No weather over the menus");
    // The lightning places itself in world units from the camera, so it undoes the backdrop's scale.
    else if (SceneObject* l_lightning = l_weather->find("lightning"))
        l_lightning->setLocalScale({1.0f / l_scale, 1.0f / l_scale, 1});
    if (p_rain && !p_engine.resources().instantiate(p_engine, "Prefabs/menus/MenuRain", l_backdrop))
        Log::warning("No rain and glow over level selection");
}

} // namespace cv

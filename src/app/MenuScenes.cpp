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
    p_scenes.add(MAIN_MENU_SCENE, buildMenuScene);
    p_scenes.add(LEVEL_SELECTION_SCENE, buildMenuScene);
}

void buildMenuScene(Engine& p_engine) {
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
}

} // namespace cv

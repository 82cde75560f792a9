/*
 * Instantiates the interface prefab in a real engine and runs one scene swap through its
 * controllers, checking the overlay's alpha, size and hit testing along the way. The prefab
 * supplies the ViewController and SceneController, and a small shell hands each one to the other.
 * Both must be initialized before the swap starts, and time advances only through explicit frames
 * of 0.1.
 */
#include "app/ComponentTypes.h"
#include "app/IApplicationController.h"
#include "app/SceneController.h"
#include "app/ViewController.h"
#include "core/Canvas.h"
#include "core/CanvasGroup.h"
#include "core/CanvasScaler.h"
#include "core/Engine.h"
#include "core/Log.h"

#include <gtest/gtest.h>

namespace cv {
namespace {

class Shell final : public IApplicationController {
public:
    ViewController* views = nullptr;
    SceneController* scenes = nullptr;
    // Dereferences the pointer, so views and scenes must be filled in before a controller calls
    // back through the shell.
    ViewController& viewController() override { return *views; }
    SceneController& sceneController() override { return *scenes; }
    GameServices* gameServices() override { return nullptr; }
};

// The shipped interface template: its controllers find their canvas parts, and its overlay covers
// the screen within the swap's waits.
TEST(InterfaceTemplate, TheOverlayCoversTheWholeScreenInTimeAndClearsInTime) {
    LogCapture l_log;
    Engine l_engine{CRYPTVIGIL_CONTENT_DIR};
    registerGameComponents(l_engine.resources().components());
    // An aspect of 2.1 reaches the cap of the canvas match, which is why 0.5 is expected below.
    l_engine.camera().pixelWidth = 2100;
    l_engine.camera().pixelHeight = 1000;
    SceneObject* l_root = l_engine.resources().instantiate(l_engine, "Prefabs/ui/Interface", nullptr);
    ASSERT_NE(l_root, nullptr);
    Shell l_shell;
    l_shell.views = l_root->getComponent<ViewController>();
    l_shell.scenes = l_root->getComponent<SceneController>();
    ASSERT_NE(l_shell.views, nullptr);
    ASSERT_NE(l_shell.scenes, nullptr);
    l_shell.views->initialize(&l_shell);
    l_shell.scenes->initialize(&l_shell);
    EXPECT_FLOAT_EQ(l_shell.views->m_scaler->matchWidthOrHeight, 0.5f);
    CanvasGroup* l_overlay = l_shell.views->m_transitionCanvas;
    ASSERT_NE(l_overlay, nullptr);
    EXPECT_FALSE(l_overlay->object().activeSelf()) << "hidden until a swap";
    l_engine.scenes().add("MainMenu", [](Engine& p_engine) { p_engine.createRoot("menu"); });

    l_shell.scenes->loadScene("MainMenu", nullptr, nullptr);
    // Twelve frames of 0.1 make 1.2, by which time the overlay must be fully opaque.
    for (int i = 0; i < 12; ++i) l_engine.frame(0.1);
    EXPECT_FLOAT_EQ(l_overlay->alpha, 1.0f);
    const Canvas* l_canvas = l_root->getComponentInChildren<Canvas>();
    ASSERT_NE(l_canvas, nullptr);
    auto l_layout = l_canvas->layout();
    // Layout rectangles are in canvas units, so the screen's pixel size is divided by the scale
    // factor before comparing.
    Rect l_screen{{0, 0}, {l_engine.camera().pixelWidth / l_canvas->scaleFactor(), l_engine.camera().pixelHeight / l_canvas->scaleFactor()}};
    bool l_found = false;
    for (const CanvasElement& l_e : l_layout) {
        if (l_e.object != &l_overlay->object()) continue;
        l_found = true;
        EXPECT_EQ(l_e.rect, l_screen);
        // The hit test returns an index into the layout, and the pointer difference gives this
        // element's own index.
        EXPECT_EQ(Canvas::hitTest(l_layout, {1, 1}), &l_e - l_layout.data()) << "it catches the pointer";
    }
    EXPECT_TRUE(l_found);

    for (int i = 0; i < 11; ++i) l_engine.frame(0.1);
    EXPECT_FLOAT_EQ(l_overlay->alpha, 0.0f);
    EXPECT_FALSE(l_overlay->object().activeSelf());
    for (const std::string& l_warning : l_log.warnings()) ADD_FAILURE() << l_warning;
}

} // namespace
} // namespace cv

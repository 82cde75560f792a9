/*
 * Covers three parts of the engine core: building object trees from JSON templates, turning
 * resource paths into content files, and keeping the camera within a level. The template test
 * registers the component types it needs itself, since a type is looked up by name when the tree
 * is built.
 */
#include "core/CameraFollower.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace cv {

TEST(Resources, InstantiatesTemplateTreesAndWarnsOnUnknownComponents) {
    Engine l_engine{"."};
    // Only this type is registered, so NoSuchThing below is unknown: it is skipped with a warning,
    // and the object and its children are still built.
    l_engine.resources().components().add<SpriteRenderer>("SpriteRenderer");
    auto l_node = nlohmann::json::parse(R"({
        "components": [{"type": "NoSuchThing"}],
        "children": [{"name": "sprite", "position": [0.5, -0.5, 0],
                      "components": [{"type": "SpriteRenderer", "sprite": "hunter/idle", "sortingOrder": 7,
                                      "drawMode": "tiled", "size": [1, 2.5]}]},
                     {"name": "effect", "active": false}]
    })");
    LogCapture l_log;
    // The root node has no name of its own and takes the one passed here.
    SceneObject* l_root = l_engine.resources().instantiateJson(l_engine, l_node, "PlayerMC", nullptr);
    ASSERT_NE(l_root, nullptr);
    EXPECT_EQ(l_root->name(), "PlayerMC");
    EXPECT_EQ(l_root->componentCount(), 0u);
    EXPECT_TRUE(l_log.hasWarning("Unknown component type \"NoSuchThing\" in object PlayerMC"));
    auto* l_renderer = l_root->getComponentInChildren<SpriteRenderer>();
    ASSERT_NE(l_renderer, nullptr);
    EXPECT_EQ(l_renderer->sprite, "hunter/idle");
    EXPECT_EQ(l_renderer->sortingOrder, 7);
    EXPECT_EQ(l_renderer->drawMode, DrawMode::Tiled);
    EXPECT_EQ(l_renderer->size, (Vec2{1, 2.5f}));
    EXPECT_EQ(l_root->find("sprite")->localPosition(), (Vec3{0.5f, -0.5f, 0}));
    EXPECT_FALSE(l_root->find("effect")->activeSelf());
}

// Prefabs/ is replaced by templates/, while Views/ is kept as a folder beneath templates/.
TEST(Resources, ResourcePathsMapIntoTheContentFolder) {
    Resources l_resources{"/content"};
    EXPECT_EQ(l_resources.fileFor("Prefabs/tile/WallMC"), "/content/templates/tile/WallMC.json");
    EXPECT_EQ(l_resources.fileFor("Animations/WalkerMC"), "/content/animations/WalkerMC.json");
    EXPECT_EQ(l_resources.fileFor("Views/PauseMenu"), "/content/templates/Views/PauseMenu.json");
    // A path that climbs out with ".." is refused, even behind a known prefix.
    EXPECT_FALSE(l_resources.loadText("Prefabs/../../etc/passwd").has_value());
}

TEST(CameraFollower, StaysInsideBoundariesAndCentresSmallLevels) {
    Engine l_engine{"."};
    l_engine.camera().orthographicSize = 4.5f; // 16 x 9 tiles on a 16:9 screen
    SceneObject& l_cam = l_engine.createRoot("camera");
    auto& l_follow = l_cam.addComponent<CameraFollower>();
    SceneObject& l_hunter = l_engine.createRoot("hunter");
    // The last pair is an offset from the hunter's position to the middle of its tile, which is
    // why the camera ends at 20.5 for a hunter at 20.
    l_follow.addCameraTarget(l_hunter, 1, 1, 0, {0.5f, 0.5f});

    l_follow.setNumericBoundaries(20.5f, 0.53125f, -0.46875f, 39.5f); // a 40 x 20 level
    l_hunter.setLocalPosition({1, 1, 0});
    l_follow.calculateScreenSize();
    l_follow.centerOnTargets();
    // The hunter's centre is at 1.5, but half the view is 8 wide and 4.5 high, so the camera is
    // held at 7.53125 and 5.03125, where the view just touches the left and bottom edges.
    EXPECT_NEAR(l_follow.position().x, -0.46875f + 8.0f, 1e-4f);
    EXPECT_NEAR(l_follow.position().y, 0.53125f + 4.5f, 1e-4f);

    l_follow.setNumericBoundaries(6.5f, 0.53125f, -0.46875f, 9.5f); // a 10 x 6 level, smaller than the view
    l_follow.centerOnTargets();
    // The level is about 10 wide and the view 16, so both edges cannot be kept; the camera goes to
    // the middle, 4.515625.
    EXPECT_NEAR(l_follow.position().x, (9.5f - 0.46875f) / 2, 1e-4f);

    l_follow.disableBoundaries();
    l_hunter.setLocalPosition({20, 10, 0});
    l_follow.moveCameraInstantlyToPosition({0, 0});
    // Two seconds of steps at 30 per second, enough for the camera to close in on its target from
    // the origin.
    for (int i = 0; i < 60; ++i) l_follow.step(1.0f / 30);
    EXPECT_NEAR(l_follow.position().x, 20.5f, 1e-3f);
}

} // namespace cv

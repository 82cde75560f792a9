#include "app/GameScene.h"

#include "core/CameraFollower.h"
#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "effects/Cloud.h"
#include "effects/SceneryEffects.h"
#include "game/GameController.h"
#include "map/MapController.h"

namespace cv {

namespace {

SpriteRenderer& addSprite(SceneObject& p_parent, const std::string& p_name, const std::string& p_sprite, int p_order) {
    SceneObject& l_o = p_parent.createChild(p_name);
    auto& l_r = l_o.addComponent<SpriteRenderer>();
    l_r.sprite = p_sprite;
    l_r.sortingOrder = p_order;
    return l_r;
}

// A set's parallax strip (as wide as the level plus a tile each side, from x -1) and its cloud
// band; p_set names their sprites "bg/{set}_parallax" and "bg/{set}_clouds".
struct BandAndClouds {
    SpriteRenderer* parallax;
    Cloud* clouds;
};
BandAndClouds addBandAndClouds(SceneObject& p_parent, const std::string& p_set) {
    SceneObject& l_rigObject = p_parent.createChild("ParallaxRig");
    l_rigObject.setLocalPosition({-1, 0, 0});
    auto& l_rig = l_rigObject.addComponent<CameraAttachment>();
    l_rig.follow = {0, 0.6f};
    l_rig.offset = {0, -2.0f};
    auto& l_parallax = addSprite(l_rigObject, "Parallax", "bg/" + p_set + "_parallax", -900);
    l_parallax.drawMode = DrawMode::Tiled;
    l_parallax.size = {18, 3};
    SceneObject& l_clouds = p_parent.createChild("Clouds");
    auto& l_band = addSprite(l_clouds, "Band", "bg/" + p_set + "_clouds", -800);
    l_band.drawMode = DrawMode::Tiled;
    l_band.size = {18, 2};
    return {&l_parallax, &l_clouds.addComponent<Cloud>()};
}

} // namespace

void CameraAttachment::endOfFrame() {
    if (!m_anchored) {
        m_anchored = true;
        m_anchor = object().worldPosition();
    }
    const Vec3 l_cam = engine().camera().position;
    object().setWorldPosition({follow.x * l_cam.x + (1 - follow.x) * m_anchor.x + offset.x,
                               follow.y * l_cam.y + (1 - follow.y) * m_anchor.y + offset.y, m_anchor.z});
}

GameScene GameScene::build(Engine& p_engine) {
    GameScene l_scene;
    l_scene.root = &p_engine.createRoot("Game");
    SceneObject& l_camera = l_scene.root->createChild("Main Camera");
    l_scene.follower = &l_camera.addComponent<CameraFollower>();
    l_camera.addComponent<CameraSizeFitter>();

    GameController::Backgrounds l_bg;
    // The Victorian set: a sky and moon that travel with the camera, a roofline, the cloud band.
    SceneObject& l_victorian = l_scene.root->createChild("VictorianBackground");
    SceneObject& l_attachment = l_victorian.createChild("CameraAttachment");
    l_attachment.addComponent<CameraAttachment>();
    auto& l_sky = addSprite(l_attachment, "Sky", "bg/victorian_sky", -1000);
    l_sky.drawMode = DrawMode::Tiled;
    l_sky.size = {40, 12};
    // The moon stays in the level's open sky, so it hangs from the set, not from the camera.
    SceneObject& l_moon = l_victorian.createChild("Moon");
    l_moon.addComponent<SpriteRenderer>().sprite = "fx/moon";
    l_moon.getComponent<SpriteRenderer>()->sortingOrder = -990;
    l_moon.addComponent<Moon>();
    const BandAndClouds l_roofline = addBandAndClouds(l_victorian, "victorian");
    l_bg.victorian = &l_victorian;
    l_bg.victorianCameraAttachment = &l_attachment;
    l_bg.victorianParallax = l_roofline.parallax;
    l_bg.victorianClouds = l_roofline.clouds;

    // The lab set: one tiled wall behind the whole level.
    SceneObject& l_lab = l_scene.root->createChild("LabBackground");
    auto& l_labWall = addSprite(l_lab, "Wall", "bg/lab_wall", -1000);
    l_labWall.drawMode = DrawMode::Tiled;
    l_bg.lab = &l_lab;
    l_bg.labTiledRenderer = &l_labWall;

    // The pyramid set: the desert night travels with the camera, the dunes and their own clouds.
    SceneObject& l_pyramid = l_scene.root->createChild("PyramidBackground");
    SceneObject& l_desertSky = l_pyramid.createChild("CameraAttachment");
    l_desertSky.addComponent<CameraAttachment>();
    auto& l_nightSky = addSprite(l_desertSky, "Sky", "bg/pyramid_sky", -1000);
    l_nightSky.drawMode = DrawMode::Tiled;
    l_nightSky.size = {40, 12};
    const BandAndClouds l_dunes = addBandAndClouds(l_pyramid, "pyramid");
    l_bg.pyramid = &l_pyramid;
    l_bg.pyramidCameraAttachment = &l_desertSky;
    l_bg.pyramidParallax = l_dunes.parallax;
    l_bg.pyramidClouds = l_dunes.clouds;

    // The Egypt set: deep in the tomb, its painted wall tiled behind the whole level.
    SceneObject& l_egypt = l_scene.root->createChild("EgyptBackground");
    auto& l_tombWall = addSprite(l_egypt, "Wall", "bg/egypt_wall", -1000);
    l_tombWall.drawMode = DrawMode::Tiled;
    l_bg.egypt = &l_egypt;
    l_bg.egyptTiledRenderer = &l_tombWall;

    SceneObject& l_controllerObject = l_scene.root->createChild("GameController");
    l_scene.controller = &l_controllerObject.addComponent<GameController>();
    l_controllerObject.createChild("Map").addComponent<MapController>();
    l_scene.controller->setBackgrounds(l_bg);
    l_scene.controller->setCloud(l_bg.victorianClouds);
    return l_scene;
}

} // namespace cv

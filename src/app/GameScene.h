#pragma once

#include "core/Math.h"
#include "core/SceneObject.h"

namespace cv {

class CameraFollower;
class Engine;
class GameController;

// The "Game" scene: the camera rig, the background sets and the level's controller.
struct GameScene {
    SceneObject* root = nullptr;
    CameraFollower* follower = nullptr;
    GameController* controller = nullptr;

    // Builds a fresh scene; the previous one, if any, must already be unloaded.
    static GameScene build(Engine& p_engine);
};

// Keeps an object at the camera's position (a backdrop that travels with the view).
class CameraAttachment final : public Component {
public:
    Vec2 offset;
    // 0 keeps the object in the world; 1 travels with the camera; between gives parallax.
    Vec2 follow{1, 1};
    void endOfFrame() override;

private:
    bool m_anchored = false;
    Vec3 m_anchor; // where the object stood before it first followed
};

} // namespace cv

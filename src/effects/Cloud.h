#pragma once

#include "core/SceneObject.h"

namespace cv {

struct Camera;
class GameController;
class MapController;
class SpriteRenderer;

// The cloud band above a level: it drifts with the turn counter and cross-fades on undo.
class Cloud final : public Component {
public:
    void initialize(GameController& p_controller);
    void move();
    void undo();
    void calculateSize();
    void updatePosition();
    float pixelSize() const { return m_pixelSize; }

private:
    float m_pixelSize = 0.0f;
    SpriteRenderer* m_renderer = nullptr;
    GameController* m_controller = nullptr;
    MapController* m_map = nullptr;
    Camera* m_cam = nullptr;
};

} // namespace cv

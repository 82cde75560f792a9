#pragma once

#include "core/Camera.h"
#include "core/SceneObject.h"

#include <vector>

namespace cv {

// Follows target objects with an offset and influence, inside numeric boundaries, easing toward
// where it should be (so a shake that moved it instantly eases back by itself). The main camera
// takes this object's world position each frame.
class CameraFollower final : public Component {
public:
    struct Target {
        SceneObject* object = nullptr;
        float influenceH = 1.0f;
        float influenceV = 1.0f;
        Vec2 offset;
    };

    void addCameraTarget(SceneObject& p_target, float p_influenceH, float p_influenceV, float p_duration, Vec2 p_offset);
    void removeCameraTarget(const SceneObject& p_target);
    void clearTargets() { m_targets.clear(); }
    const std::vector<Target>& targets() const { return m_targets; }

    void setNumericBoundaries(float p_top, float p_bottom, float p_left, float p_right);
    void disableBoundaries() { m_useBoundaries = false; }
    void centerOnTargets();
    void moveCameraInstantlyToPosition(Vec2 p_position);
    // The camera's visible size in world units, read again after a resize or a new orthographic size.
    void calculateScreenSize();
    void setCamera(const Camera* p_camera) { m_camera = p_camera; }

    // Seconds to close most of the distance to the target; 0 follows rigidly.
    float smoothness = 0.12f;

    Vec2 position() const;
    Vec2 desiredPosition() const;
    void frameUpdate() override;
    void step(float p_seconds);

private:
    Vec2 targetsPosition() const;
    Vec2 clampToBoundaries(Vec2 p_position) const;

    std::vector<Target> m_targets;
    const Camera* m_camera = nullptr;
    bool m_useBoundaries = false;
    float m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
    float m_halfWidth = 8.0f;
    float m_halfHeight = 4.5f;
};

} // namespace cv

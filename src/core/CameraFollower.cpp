/*
 * Moves its object toward the weighted mean of its targets, held so that the view stays inside the
 * boundaries. Each step() refreshes the half extents from the camera, works out the desired
 * position and closes part of the distance to it. The extents are shared state: desiredPosition()
 * and centerOnTargets() clamp with whatever calculateScreenSize() stored last, so after a resize
 * it has to run before them.
 */
#include "core/CameraFollower.h"

#include "core/Engine.h"

#include <algorithm>
#include <cmath>

namespace cv {

void CameraFollower::addCameraTarget(SceneObject& p_target, float p_influenceH, float p_influenceV, float /*p_duration*/,
                                     Vec2 p_offset) {
    m_targets.push_back({&p_target, p_influenceH, p_influenceV, p_offset});
}

void CameraFollower::removeCameraTarget(const SceneObject& p_target) {
    std::erase_if(m_targets, [&](const Target& p_t) { return p_t.object == &p_target; });
}

void CameraFollower::setNumericBoundaries(float p_top, float p_bottom, float p_left, float p_right) {
    m_useBoundaries = true;
    m_top = p_top;
    m_bottom = p_bottom;
    m_left = p_left;
    m_right = p_right;
}

void CameraFollower::calculateScreenSize() {
    const Camera& l_camera = m_camera ? *m_camera : engine().camera();
    m_halfHeight = l_camera.halfHeight();
    m_halfWidth = l_camera.halfWidth();
}

Vec2 CameraFollower::position() const { return object().worldPosition().xy(); }

Vec2 CameraFollower::targetsPosition() const {
    Vec2 l_own = position();
    if (m_targets.empty()) return l_own;
    Vec2 l_sum;
    float l_weightH = 0.0f;
    float l_weightV = 0.0f;
    for (const Target& l_t : m_targets) {
        if (!l_t.object || !engine().isAlive(l_t.object)) continue;
        Vec2 l_p = l_t.object->worldPosition().xy() + l_t.offset;
        l_sum.x += l_p.x * l_t.influenceH;
        l_sum.y += l_p.y * l_t.influenceV;
        l_weightH += l_t.influenceH;
        l_weightV += l_t.influenceV;
    }
    // Each axis has its own weight: targets at x 0 and 10 with influenceH 1 and 3 give 30 / 4 =
    // 7.5. An axis whose weights add up to zero stays at the object's own coordinate.
    return {l_weightH > 0 ? l_sum.x / l_weightH : l_own.x, l_weightV > 0 ? l_sum.y / l_weightV : l_own.y};
}

Vec2 CameraFollower::clampToBoundaries(Vec2 p_position) const {
    if (!m_useBoundaries) return p_position;
    auto l_clampAxis = [](float p_value, float p_low, float p_high, float p_half) {
        // A level smaller than the view is centred between its edges.
        if (p_high - p_low <= 2.0f * p_half) return (p_low + p_high) * 0.5f;
        // With edges 0 and 20 and a half extent of 8 the centre may range from 8 to 12. The case
        // above keeps the lower limit from passing the upper, which std::clamp requires.
        return std::clamp(p_value, p_low + p_half, p_high - p_half);
    };
    return {l_clampAxis(p_position.x, m_left, m_right, m_halfWidth),
            l_clampAxis(p_position.y, m_bottom, m_top, m_halfHeight)};
}

Vec2 CameraFollower::desiredPosition() const { return clampToBoundaries(targetsPosition()); }

void CameraFollower::centerOnTargets() { moveCameraInstantlyToPosition(desiredPosition()); }

void CameraFollower::moveCameraInstantlyToPosition(Vec2 p_position) {
    Vec3 l_p = object().worldPosition();
    object().setWorldPosition({p_position.x, p_position.y, l_p.z});
}

void CameraFollower::frameUpdate() { step(static_cast<float>(engine().clock().deltaTime())); }

void CameraFollower::step(float p_seconds) {
    calculateScreenSize();
    Vec2 l_target = desiredPosition();
    Vec2 l_now = position();
    // Exponential decay does not depend on the frame rate: at smoothness 0.12, two steps of 0.06 s
    // keep the same 37 percent of the distance as one of 0.12 s.
    float l_keep = smoothness > 0.0f ? std::exp(-p_seconds / smoothness) : 0.0f;
    Vec2 l_next = l_target + (l_now - l_target) * l_keep;
    // The decay only approaches the target, so the last 0.0001 units are closed at once.
    if ((l_next - l_target).sqrMagnitude() < 1e-8f) l_next = l_target;
    moveCameraInstantlyToPosition(l_next);
}

} // namespace cv

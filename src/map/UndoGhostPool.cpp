/*
 * Leaves fading copies of sprites in the scene and reuses their objects. leave() copies a source's
 * look onto a sprite from take() and queues it in m_live. frameUpdate() fades each queued ghost by
 * the game clock, then deactivates it and puts it in m_free for take() to hand out again.
 */
#include "map/UndoGhostPool.h"

#include "core/Engine.h"
#include "core/SpriteRenderer.h"

#include <algorithm>

namespace cv {

// A reused sprite still has its old look and an alpha of 0, so the caller must set these again.
SpriteRenderer& UndoGhostPool::take() {
    if (!m_free.empty()) {
        SpriteRenderer* l_sprite = m_free.back();
        m_free.pop_back();
        l_sprite->object().setActive(true);
        return *l_sprite;
    }
    return object().createChild("undo ghost").addComponent<SpriteRenderer>();
}

// Read once per frame: a pool moved later in that frame is noticed in the next.
bool UndoGhostPool::poolAtOrigin() {
    const long l_frame = engine().clock().frameCount();
    if (l_frame != m_placeReadIn) {
        m_placeReadIn = l_frame;
        m_atOrigin = object().worldPosition() == Vec3{} && object().worldRotation() == 0.0f &&
                     object().worldScale() == Vec2{1.0f, 1.0f};
    }
    return m_atOrigin;
}

void UndoGhostPool::leave(const SpriteRenderer& p_source, const SceneObject& p_pose, float p_seconds) {
    SpriteRenderer& l_sprite = take();
    SceneObject& l_ghost = l_sprite.object();
    const Vec3 l_world = p_source.object().worldPosition();
    // With the pool's transform at identity, local and world positions are equal, so no conversion
    // is needed.
    if (poolAtOrigin()) l_ghost.setLocalPosition(l_world);
    else l_ghost.setWorldPosition(l_world);
    l_ghost.setLocalScale(p_pose.localScale());
    l_ghost.setLocalRotation(p_pose.localRotation());
    l_sprite.sprite = p_source.sprite;
    l_sprite.color = p_source.color;
    l_sprite.flipX = p_source.flipX;
    l_sprite.flipY = p_source.flipY;
    l_sprite.drawMode = p_source.drawMode;
    l_sprite.size = p_source.size;
    l_sprite.sortingOrder = p_source.sortingOrder + 1;
    // Counted from the start of this frame, as a tween made now would be.
    m_live.push_back(Ghost{&l_sprite, p_source.color.a, engine().clock().time() - engine().clock().deltaTime(), p_seconds});
}

void UndoGhostPool::frameUpdate() {
    // The same ease-out as a sprite fade, on the same game clock.
    double l_now = engine().clock().time();
    auto l_done = std::remove_if(m_live.begin(), m_live.end(), [&](const Ghost& p_ghost) {
        // A duration of zero or less counts as finished, which also avoids dividing by zero.
        float l_t = p_ghost.seconds > 0.0f ? static_cast<float>((l_now - p_ghost.startTime) / p_ghost.seconds) : 1.0f;
        l_t = std::clamp(l_t, 0.0f, 1.0f);
        // Halfway, 0.5 eases to 0.75, leaving a quarter of the starting alpha.
        float l_eased = 1.0f - (1.0f - l_t) * (1.0f - l_t);
        p_ghost.sprite->color.a = p_ghost.fromAlpha * (1.0f - l_eased);
        if (l_t < 1.0f) return false;
        p_ghost.sprite->object().setActive(false);
        m_free.push_back(p_ghost.sprite);
        return true;
    });
    m_live.erase(l_done, m_live.end());
}

} // namespace cv

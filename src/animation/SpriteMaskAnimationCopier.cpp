/*
 * Mirrors the sprite of a chosen SpriteRenderer onto the SpriteMask beside this component.
 * configure picks the source and setRenderer stores it with its owning object; endOfFrame then
 * copies the sprite if both source and mask can still be reached.
 */
#include "animation/SpriteMaskAnimationCopier.h"

#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace cv {

void SpriteMaskAnimationCopier::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_spriteMask = object().getComponent<SpriteMask>();
    std::string l_path = json::stringOr(p_settings, "m_renderer", "");
    if (l_path.empty()) {
        setRenderer(object().parent() ? object().parent()->getComponentInChildren<SpriteRenderer>() : nullptr);
        return;
    }
    SceneObject* l_target = object().find(l_path);
    SpriteRenderer* l_renderer = l_target ? l_target->getComponent<SpriteRenderer>() : nullptr;
    if (!l_renderer) Log::warning("SpriteMaskAnimationCopier of " + object().name() + ": no SpriteRenderer at " + l_path);
    setRenderer(l_renderer);
}

void SpriteMaskAnimationCopier::setRenderer(SpriteRenderer* p_renderer) {
    m_renderer = p_renderer;
    m_rendererObject = p_renderer ? &p_renderer->object() : nullptr;
}

// Liveness is asked of the owning object by address, so m_renderer is not handed out once that
// object is gone. The result is then null and the mask keeps its last sprite.
SpriteRenderer* SpriteMaskAnimationCopier::renderer() const {
    return m_rendererObject && engine().isAlive(m_rendererObject) ? m_renderer : nullptr;
}

SpriteMask* SpriteMaskAnimationCopier::spriteMask() {
    // Looked up again while null, so a mask added after configure is still found.
    if (!m_spriteMask) m_spriteMask = object().getComponent<SpriteMask>();
    return m_spriteMask;
}

// At the end of the frame, so the frame an animation switched to during this frame is the one copied.
void SpriteMaskAnimationCopier::endOfFrame() {
    SpriteRenderer* l_renderer = renderer();
    SpriteMask* l_mask = spriteMask();
    if (l_renderer && l_mask) l_mask->sprite = l_renderer->sprite;
}

} // namespace cv

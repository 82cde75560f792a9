#pragma once

#include "core/SceneObject.h"

namespace cv {

class SpriteMask;
class SpriteRenderer;

// Keeps the SpriteMask on its object showing whatever m_renderer shows, so a mask follows an
// animated sprite frame by frame.
class SpriteMaskAnimationCopier : public Component {
public:
    // "m_renderer": a child path from this object; by default the first SpriteRenderer of the parent.
    void configure(const nlohmann::json& p_settings) override;
    void endOfFrame() override;

    void setRenderer(SpriteRenderer* p_renderer);

private:
    SpriteRenderer* renderer() const;
    SpriteMask* spriteMask();

    SpriteRenderer* m_renderer = nullptr;
    const SceneObject* m_rendererObject = nullptr;
    SpriteMask* m_spriteMask = nullptr;
};

} // namespace cv

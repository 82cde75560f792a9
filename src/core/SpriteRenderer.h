#pragma once

#include "core/SceneObject.h"

#include <string>

namespace cv {

enum class DrawMode { Simple, Tiled, Sliced };
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
enum class SpriteMaterial { Normal, White };

// What a sprite looks like on screen. It only holds state; a front end draws it.
class SpriteRenderer final : public Component {
public:
    std::string sprite;           // an id of the sprite atlas; empty shows nothing
    int sortingOrder = 0;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaterial material = SpriteMaterial::Normal;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size{1, 1};              // world units, for tiled and sliced drawing
    MaskInteraction maskInteraction = MaskInteraction::None;
    Vec2 textureOffset;           // in texture widths, for scrolling textures

    void configure(const nlohmann::json& p_settings) override;
    // Visible when enabled and its object is active in the hierarchy.
    bool isVisible() const { return enabled() && object().activeInHierarchy(); }
};

// A sprite used as a mask: renderers with a mask interaction are drawn only inside (or outside) it.
class SpriteMask final : public Component {
public:
    std::string sprite;
    void configure(const nlohmann::json& p_settings) override;
};

} // namespace cv

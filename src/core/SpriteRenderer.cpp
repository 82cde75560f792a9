/*
 * Copies JSON settings onto sprite and mask components, after the base component has read its own,
 * with each field's current value as the fallback.
 */
#include "core/SpriteRenderer.h"

#include "core/JsonRead.h"

#include <nlohmann/json.hpp>

namespace cv {

void SpriteRenderer::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    sprite = json::stringOr(p_settings, "sprite", sprite);
    sortingOrder = json::intOr(p_settings, "sortingOrder", sortingOrder);
    color = json::colorOr(p_settings, "color", color);
    flipX = json::boolOr(p_settings, "flipX", flipX);
    flipY = json::boolOr(p_settings, "flipY", flipY);
    size = json::vec2Or(p_settings, "size", size);
    textureOffset = json::vec2Or(p_settings, "textureOffset", textureOffset);
    std::string l_mode = json::stringOr(p_settings, "drawMode", "");
    // Anything but these three names, an absent key included, leaves the draw mode as it was,
    // without a warning.
    if (l_mode == "tiled") drawMode = DrawMode::Tiled;
    else if (l_mode == "sliced") drawMode = DrawMode::Sliced;
    else if (l_mode == "simple") drawMode = DrawMode::Simple;
    std::string l_mask = json::stringOr(p_settings, "maskInteraction", "");
    // The JSON names are shorter than the enum's: "insideMask" selects VisibleInsideMask. Other
    // texts keep the present setting, so a second configure call can change just part of a
    // renderer.
    if (l_mask == "insideMask") maskInteraction = MaskInteraction::VisibleInsideMask;
    else if (l_mask == "outsideMask") maskInteraction = MaskInteraction::VisibleOutsideMask;
    else if (l_mask == "none") maskInteraction = MaskInteraction::None;
}

void SpriteMask::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    sprite = json::stringOr(p_settings, "sprite", sprite);
}

} // namespace cv

/*
 * Reads an image's settings over its current values, so a key that is absent or mistyped leaves
 * its field unchanged.
 */
#include "core/Image.h"

#include "core/JsonRead.h"

namespace cv {

void Image::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    sprite = json::stringOr(p_settings, "sprite", sprite);
    color = json::colorOr(p_settings, "color", color);
    raycastTarget = json::boolOr(p_settings, "raycastTarget", raycastTarget);
    pixelScale = json::floatOr(p_settings, "pixelScale", pixelScale);
}

} // namespace cv

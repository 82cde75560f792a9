#pragma once

#include "core/SceneObject.h"

#include <string>

namespace cv {

// A picture filling its rectangle. A sprite with borders is drawn sliced (corners kept, edges and
// middle stretched); no sprite fills the rectangle with the colour.
class Image final : public Component {
public:
    std::string sprite;
    Color color = Color::white();
    // Catches the pointer: a press on it goes no further down.
    bool raycastTarget = true;
    // Canvas units per sprite pixel, for the borders of sliced sprites.
    float pixelScale = 1.0f;

    // "sprite", "color", "raycastTarget", "pixelScale".
    void configure(const nlohmann::json& p_settings) override;
};

} // namespace cv

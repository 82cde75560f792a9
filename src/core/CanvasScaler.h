#pragma once

#include "core/SceneObject.h"

namespace cv {

// Scales the interface with the screen: at the reference resolution one canvas unit is one pixel;
// elsewhere the factor follows the width (match 0), the height (match 1), or a blend between them.
class CanvasScaler final : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.0f;

    // "referenceResolution", "matchWidthOrHeight".
    void configure(const nlohmann::json& p_settings) override;
    float scaleFactor(Vec2 p_screen) const;
};

} // namespace cv

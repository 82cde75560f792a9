#include "core/CanvasScaler.h"

#include "core/JsonRead.h"

#include <algorithm>
#include <cmath>

namespace cv {

void CanvasScaler::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    referenceResolution = json::vec2Or(p_settings, "referenceResolution", referenceResolution);
    matchWidthOrHeight = json::floatOr(p_settings, "matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::scaleFactor(Vec2 p_screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || p_screen.x <= 0 || p_screen.y <= 0) return 1.0f;
    // Blending in log space keeps a 2x wider and 2x shorter screen at the reference scale for match 0.5.
    float l_match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float l_w = std::log2(p_screen.x / referenceResolution.x);
    float l_h = std::log2(p_screen.y / referenceResolution.y);
    return std::exp2(l_w + (l_h - l_w) * l_match);
}

} // namespace cv

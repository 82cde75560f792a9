#pragma once

#include "core/SceneObject.h"

#include <string>

namespace cv {

enum class TextAlign { Left, Center, Right };

// A line of text in the bitmap font, vertically centred in its rectangle.
class Text final : public Component {
public:
    std::string text;
    // Height of a line in canvas units.
    float size = 24.0f;
    Color color = Color::white();
    TextAlign alignment = TextAlign::Center;

    // "text", "size", "color", "alignment" ("left", "center", "right").
    void configure(const nlohmann::json& p_settings) override;
};

} // namespace cv

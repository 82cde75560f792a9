/*
 * Reads a text component's settings from JSON, keeping the current value as the fallback for each.
 */
#include "core/Text.h"

#include "core/JsonRead.h"
#include "core/Log.h"

namespace cv {

void Text::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    text = json::stringOr(p_settings, "text", text);
    size = json::floatOr(p_settings, "size", size);
    color = json::colorOr(p_settings, "color", color);
    // A missing alignment reads as empty and is passed over silently; another unknown name warns,
    // and both keep the current one.
    std::string l_align = json::stringOr(p_settings, "alignment", "");
    if (l_align == "left") alignment = TextAlign::Left;
    else if (l_align == "center") alignment = TextAlign::Center;
    else if (l_align == "right") alignment = TextAlign::Right;
    else if (!l_align.empty()) Log::warning("Unknown text alignment \"" + l_align + "\" in " + object().name());
}

} // namespace cv

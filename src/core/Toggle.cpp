/*
 * Keeps a toggle's on state and its graphic's active flag in step.
 */
#include "core/Toggle.h"

#include "core/JsonRead.h"
#include "core/Log.h"

namespace cv {

void Toggle::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    std::string l_path = json::stringOr(p_settings, "graphic", "");
    if (!l_path.empty()) {
        m_graphic = object().find(l_path);
        if (!m_graphic) Log::warning(object().name() + ": no toggle graphic at " + l_path);
    }
    // Runs after the graphic is found, and even without "isOn", so a new graphic takes on the
    // current state.
    setIsOn(json::boolOr(p_settings, "isOn", m_isOn));
}

void Toggle::setIsOn(bool p_isOn) {
    m_isOn = p_isOn;
    if (m_graphic) m_graphic->setActive(p_isOn);
}

} // namespace cv

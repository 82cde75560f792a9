/*
 * Keeps a switch's state, tells its listeners and shows the matching picture.
 */
#include "app/DownPressToggle.h"

#include "app/ViewParts.h"
#include "core/Image.h"

namespace cv {

void DownPressToggle::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_onSprite = json::stringOr(p_settings, "m_onSprite", m_onSprite);
    m_offSprite = json::stringOr(p_settings, "m_offSprite", m_offSprite);
    m_isOn = json::boolOr(p_settings, "m_isOn", m_isOn);
    m_image = viewPart<Image>(object(), p_settings, "m_image", object().getComponent<Image>());
}

void DownPressToggle::setIsOn(bool p_isOn) {
    m_isOn = p_isOn;
    // Listeners run after m_isOn has changed but before the picture does.
    m_onClick.invoke(p_isOn);
    // Looks again in case configure found no picture.
    if (!m_image) m_image = object().getComponent<Image>();
    if (m_image) m_image->sprite = m_isOn ? m_onSprite : m_offSprite;
}

} // namespace cv

#pragma once

#include "core/SceneObject.h"

#include <string>

namespace cv {

// An on/off indicator: its graphic (an object below it) shows while it is on.
class Toggle final : public Component {
public:
    // "isOn", "graphic" (path of the object below this one that shows the on state).
    void configure(const nlohmann::json& p_settings) override;
    bool isOn() const { return m_isOn; }
    void setIsOn(bool p_isOn);
    SceneObject* graphic() const { return m_graphic; }

private:
    bool m_isOn = false;
    SceneObject* m_graphic = nullptr;
};

} // namespace cv

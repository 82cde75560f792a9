#pragma once

#include "app/ActionList.h"
#include "core/PointerDownHandler.h"
#include "core/SceneObject.h"

#include <string>

namespace cv {

class Image;

// A switch that flips as soon as the pointer goes down on it, not on release.
class DownPressToggle final : public Component, public PointerDownHandler {
public:
    std::string m_onSprite;
    std::string m_offSprite;
    Image* m_image = nullptr;
    bool m_isOn = false;
    ActionListOf<bool> m_onClick;

    // "m_onSprite", "m_offSprite", "m_isOn", "m_image" (a path; the object's own picture by default).
    void configure(const nlohmann::json& p_settings) override;

    int addOnClickAction(ActionListOf<bool>::Action p_onClick) { return m_onClick.add(std::move(p_onClick)); }
    void removeOnClickAction(int p_onClick) { m_onClick.remove(p_onClick); }
    // Runs the actions every time, also when the state does not change.
    void setIsOn(bool p_isOn);

    void onPointerDown() override { setIsOn(!m_isOn); }
};

} // namespace cv

#pragma once

#include "core/PointerDownHandler.h"
#include "core/SceneObject.h"

#include <string>

namespace cv {

class AudioManager;

// The click of a button, heard when the pointer goes down on it.
class ButtonSound final : public Component, public PointerDownHandler {
public:
    std::string m_buttonSound = "button-press";
    AudioManager* m_audio = nullptr;

    // "m_buttonSound".
    void configure(const nlohmann::json& p_settings) override;
    void frameUpdate() override;
    // Silent on a button that cannot be used.
    void onPointerDown() override;

private:
    void takeAudio();
};

} // namespace cv

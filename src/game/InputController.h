#pragma once

#include "core/Input.h"
#include "core/Math.h"
#include "core/SceneObject.h"

namespace cv {

// Turns the primary pointer into swipe and tap bits, once per frame. Held direction keys and a
// tap key from the front end feed the same bits.
class InputController final : public Component {
public:
    Vec2 fingerStartPos;
    float minSwipeDist = 50.0f;

    void configure(const nlohmann::json& p_settings) override;
    int getSwipeDirection();
    // The pure form, for tests: reads p_input instead of the engine's.
    int getSwipeDirection(const InputState& p_input);

    int lastDirection() const { return m_lastDirection; }

private:
    int m_lastDirection = 0;
    int m_heldKeys = 0;
};

} // namespace cv

#pragma once

#include "core/Math.h"

namespace cv {

// The primary pointer (mouse button 0 or the first finger), in screen pixels, y down.
struct PointerState {
    bool downThisFrame = false;
    bool held = false;
    bool releasedThisFrame = false;
    Vec2 position;
    bool overUi = false;
};

// What the player steers with; the tutorial speaks of the one he used last.
enum class InputDevice { Touch, Keyboard, Gamepad };

// What the front end saw this frame. Keys and gamepad feed the same bits as swipes and taps.
struct InputState {
    PointerState pointer;
    int heldDirectionBits = 0;    // SwipeDirection bits (core/InputBits.h) of a held arrow key, WASD or D-pad
    int pressedDirectionBit = 0;  // the direction key, button or stick push that went down this frame, if any
    bool tapPressed = false;      // Space, Enter or gamepad A went down this frame
    bool undoPressed = false;
    bool backPressed = false;
    bool restartPressed = false; // R or the gamepad's Select
    InputDevice lastDevice = InputDevice::Touch;
};

} // namespace cv

#pragma once

#include "core/Input.h"

#include <SDL.h>

#include <vector>

namespace cv {

// Gathers mouse, touch, keyboard and gamepad events of a frame into the engine's input state.
// Keys and buttons feed the same bits a swipe or tap would: a held direction acts as a held swipe.
class DeviceInput {
public:
    static constexpr Sint16 STICK_DEAD_ZONE = 16000;

    // True when the event was an input event this class consumed.
    bool handle(const SDL_Event& p_event);
    // Writes the frame's state and starts a new frame.
    void fillFrame(InputState& p_state);

    bool takeFullscreenToggle();

    // The pure mappings, exposed for tests.
    static int directionBitForKey(SDL_Keycode p_key);
    static int directionBitForButton(SDL_GameControllerButton p_button);
    static int directionBitForStick(Sint16 p_x, Sint16 p_y);
    enum class Action { None, Tap, Undo, Back, Restart };
    static Action actionForKey(SDL_Keycode p_key);
    static Action actionForButton(SDL_GameControllerButton p_button);

private:
    enum Source { KEYBOARD, PAD_BUTTON, PAD_STICK };
    struct Held {
        int source;
        int code;
        int bit;
    };
    void press(int p_source, int p_code, int p_bit);
    void release(int p_source, int p_code);
    void trigger(Action p_action);
    void releaseAll();

    std::vector<Held> m_held; // most recent last
    // The last direction pressed since the last frame: a key tapped and let go between two frames
    // still counts as held for one.
    int m_pressedBit = 0;
    int m_stickBit = 0;
    bool m_tap = false;
    bool m_undo = false;
    bool m_back = false;
    bool m_restart = false;
    // A desktop has a keyboard before anything has been pressed.
    InputDevice m_lastDevice = InputDevice::Keyboard;
    bool m_fullscreen = false;
    PointerState m_pointer;
    bool m_pointerDownSeen = false;
    bool m_pointerUpSeen = false;
};

} // namespace cv

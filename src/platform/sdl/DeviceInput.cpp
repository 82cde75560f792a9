/*
 * Collects SDL events between frames and hands them over as one input state. handle is called for
 * each event and records two kinds of state: what is still held (directions, stick, pointer) and
 * what has happened since the last frame (presses, taps, pointer edges). fillFrame copies both out
 * and clears only the second kind, so it belongs after the frame's events and should run once per
 * frame. The fullscreen request travels apart from this and waits for takeFullscreenToggle.
 */
#include "platform/sdl/DeviceInput.h"

#include "game/SwipeDirection.h"

#include <algorithm>
#include <cstdlib>

namespace cv {

// Zero means the key is no direction, which is how handle knows to look for an action instead.
// These are keycodes, not scancodes, so the letters follow the user's keyboard layout.
int DeviceInput::directionBitForKey(SDL_Keycode p_key) {
    switch (p_key) {
    case SDLK_UP: case SDLK_w: return SwipeDirection::UP;
    case SDLK_DOWN: case SDLK_s: return SwipeDirection::DOWN;
    case SDLK_LEFT: case SDLK_a: return SwipeDirection::LEFT;
    case SDLK_RIGHT: case SDLK_d: return SwipeDirection::RIGHT;
    default: return 0;
    }
}

int DeviceInput::directionBitForButton(SDL_GameControllerButton p_button) {
    switch (p_button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SwipeDirection::UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SwipeDirection::DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SwipeDirection::LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SwipeDirection::RIGHT;
    default: return 0;
    }
}

// Reduces the stick to one of four directions by its longer axis. For (20000, -18000) the x axis
// wins and gives RIGHT; (15999, 0) stays inside the dead zone and gives 0, while 16000 already
// counts.
int DeviceInput::directionBitForStick(Sint16 p_x, Sint16 p_y) {
    // Worked out in int because the lowest axis value, -32768, has no positive counterpart in
    // Sint16.
    int l_ax = std::abs(static_cast<int>(p_x)), l_ay = std::abs(static_cast<int>(p_y));
    if (std::max(l_ax, l_ay) < STICK_DEAD_ZONE) return 0;
    // Ties go vertical, as they do for swipes; the stick's y axis points down.
    if (l_ax > l_ay) return p_x > 0 ? SwipeDirection::RIGHT : SwipeDirection::LEFT;
    return p_y > 0 ? SwipeDirection::DOWN : SwipeDirection::UP;
}

// Handle asks this only after the fullscreen keys and the directions have been ruled out, so a key
// added here has no effect if it is already one of those.
DeviceInput::Action DeviceInput::actionForKey(SDL_Keycode p_key) {
    switch (p_key) {
    case SDLK_SPACE: case SDLK_RETURN: case SDLK_KP_ENTER: return Action::Tap;
    case SDLK_BACKSPACE: case SDLK_z: return Action::Undo;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Action::Back;
    case SDLK_r: return Action::Restart;
    default: return Action::None;
    }
}

DeviceInput::Action DeviceInput::actionForButton(SDL_GameControllerButton p_button) {
    switch (p_button) {
    case SDL_CONTROLLER_BUTTON_A: return Action::Tap;
    case SDL_CONTROLLER_BUTTON_X: return Action::Undo;
    case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_START: return Action::Back;
    case SDL_CONTROLLER_BUTTON_BACK: return Action::Restart;
    default: return Action::None;
    }
}

// Removing the entry first keeps one per source and code and moves a repeated press to the end,
// where fillFrame looks. With Left held and then Up, Up steers; letting go of Up brings Left back.
void DeviceInput::press(int p_source, int p_code, int p_bit) {
    release(p_source, p_code);
    m_held.push_back({p_source, p_code, p_bit});
    m_pressedBit = p_bit;
}

// Source and code must both match, so a pad button never releases a key with the same number.
// Nothing happens if the pair is not held, which lets handle pass on every key-up.
void DeviceInput::release(int p_source, int p_code) {
    std::erase_if(m_held, [&](const Held& p_h) { return p_h.source == p_source && p_h.code == p_code; });
}

// The stick's bit is reset as well, so that a stick still pushed over counts as a change at its
// next motion event and is pressed anew.
void DeviceInput::releaseAll() {
    m_held.clear();
    m_stickBit = 0;
    // Cancelled, not released: no tap and no click comes of it.
    m_pointer.held = false;
}

void DeviceInput::trigger(Action p_action) {
    if (p_action == Action::Tap) m_tap = true;
    else if (p_action == Action::Undo) m_undo = true;
    else if (p_action == Action::Back) m_back = true;
    else if (p_action == Action::Restart) m_restart = true;
}

// Input events return true even when they change nothing, such as a key without a meaning or the
// right mouse button.
bool DeviceInput::handle(const SDL_Event& p_event) {
    switch (p_event.type) {
    case SDL_KEYDOWN: {
        SDL_Keycode l_key = p_event.key.keysym.sym;
        m_lastDevice = InputDevice::Keyboard;
        bool l_alt = (p_event.key.keysym.mod & KMOD_ALT) != 0;
        // Has to come before the action lookup, because Return alone is a tap and Alt+Return would
        // otherwise tap as well.
        if (l_key == SDLK_F11 || (l_alt && (l_key == SDLK_RETURN || l_key == SDLK_KP_ENTER))) {
            if (!p_event.key.repeat) m_fullscreen = true;
            return true;
        }
        if (int l_bit = directionBitForKey(l_key)) {
            // A key repeat must not reach press: it would move the older of two held keys to the
            // end and report a new press in every frame that received one.
            if (!p_event.key.repeat) press(KEYBOARD, l_key, l_bit);
            return true;
        }
        if (!p_event.key.repeat) trigger(actionForKey(l_key));
        return true;
    }
    case SDL_KEYUP:
        release(KEYBOARD, p_event.key.keysym.sym);
        return true;
    case SDL_CONTROLLERBUTTONDOWN: {
        auto l_button = static_cast<SDL_GameControllerButton>(p_event.cbutton.button);
        m_lastDevice = InputDevice::Gamepad;
        if (int l_bit = directionBitForButton(l_button)) press(PAD_BUTTON, l_button, l_bit);
        else trigger(actionForButton(l_button));
        return true;
    }
    case SDL_CONTROLLERBUTTONUP:
        release(PAD_BUTTON, p_event.cbutton.button);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        // The other stick and the triggers also arrive as axis motion; they do not steer.
        if (p_event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && p_event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
        SDL_GameController* l_pad = SDL_GameControllerFromInstanceID(p_event.caxis.which);
        if (!l_pad) return true;
        // The event carries one axis only, while the direction depends on both, so both are read
        // from the pad.
        int l_bit = directionBitForStick(SDL_GameControllerGetAxis(l_pad, SDL_CONTROLLER_AXIS_LEFTX),
                                         SDL_GameControllerGetAxis(l_pad, SDL_CONTROLLER_AXIS_LEFTY));
        // Motion events stream in while the stick moves, so only a change of direction counts.
        // Rolling from right to up releases the one entry the stick owns and presses it again with
        // the new bit; centring it only releases.
        if (l_bit != m_stickBit) {
            if (l_bit) m_lastDevice = InputDevice::Gamepad;
            release(PAD_STICK, 0);
            if (l_bit) press(PAD_STICK, 0, l_bit);
            m_stickBit = l_bit;
        }
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (p_event.button.button != SDL_BUTTON_LEFT) return true;
        m_pointer.held = true;
        m_pointer.position = {static_cast<float>(p_event.button.x), static_cast<float>(p_event.button.y)};
        // Kept apart from held, so a click that goes down and up between two frames still reports
        // both edges.
        m_pointerDownSeen = true;
        // The mouse counts as touch; SDL by default also turns finger touches into mouse events,
        // which arrive here.
        m_lastDevice = InputDevice::Touch;
        return true;
    case SDL_MOUSEBUTTONUP:
        if (p_event.button.button != SDL_BUTTON_LEFT) return true;
        m_pointer.held = false;
        m_pointer.position = {static_cast<float>(p_event.button.x), static_cast<float>(p_event.button.y)};
        m_pointerUpSeen = true;
        return true;
    case SDL_MOUSEMOTION:
        m_pointer.position = {static_cast<float>(p_event.motion.x), static_cast<float>(p_event.motion.y)};
        // The button came up where the window could not hear it.
        if (m_pointer.held && (p_event.motion.state & SDL_BUTTON_LMASK) == 0) m_pointer.held = false;
        return true;
    case SDL_WINDOWEVENT:
        // A window that loses the focus (the maker's page opening in a browser) never hears the keys
        // and buttons let go; held, they would keep the level steering or locked under the interface.
        if (p_event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
        // The loss of focus is acted on but not consumed, so the caller can still handle window
        // events itself.
        return false;
    default:
        return false;
    }
}

// The overUi flag comes from the caller's state and is put back after m_pointer overwrites the
// whole struct.
void DeviceInput::fillFrame(InputState& p_state) {
    bool l_overUi = p_state.pointer.overUi;
    p_state.pointer = m_pointer;
    p_state.pointer.overUi = l_overUi;
    p_state.pointer.downThisFrame = m_pointerDownSeen;
    p_state.pointer.releasedThisFrame = m_pointerUpSeen;
    // A press and release between two frames leaves m_held empty, so m_pressedBit stands in for
    // this frame and is gone in the next. If another direction is still held, that one is reported
    // as held and the quick press only as pressed.
    p_state.heldDirectionBits = m_held.empty() ? m_pressedBit : m_held.back().bit;
    p_state.pressedDirectionBit = m_pressedBit;
    m_pressedBit = 0;
    p_state.tapPressed = m_tap;
    p_state.undoPressed = m_undo;
    p_state.backPressed = m_back;
    p_state.restartPressed = m_restart;
    p_state.lastDevice = m_lastDevice;
    m_pointerDownSeen = m_pointerUpSeen = false;
    m_tap = m_undo = m_back = m_restart = false;
}

// Reads and clears the request, so one press toggles once however many frames pass before it is
// asked for.
bool DeviceInput::takeFullscreenToggle() {
    bool l_toggle = m_fullscreen;
    m_fullscreen = false;
    return l_toggle;
}

} // namespace cv

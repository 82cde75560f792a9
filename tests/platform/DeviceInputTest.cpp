/*
 * Feeds hand-made SDL events to DeviceInput and checks the InputState that comes out, with no
 * window or real device. handle() takes events as they arrive, and each fillFrame() closes one
 * frame, so the place of the fillFrame() calls decides which events share a frame. One-shot values
 * such as taps and presses show up in a single frame, while held directions stay until they are
 * released or cancelled.
 */
#include "game/SwipeDirection.h"
#include "platform/sdl/DeviceInput.h"

#include <gtest/gtest.h>

namespace cv {

namespace {
SDL_Event key(Uint32 p_type, SDL_Keycode p_key, Uint16 p_mod = KMOD_NONE) {
    // Zeroed first, so the fields not set here, such as the repeat mark, read as those of a plain
    // first press.
    SDL_Event l_e{};
    l_e.type = p_type;
    l_e.key.keysym.sym = p_key;
    l_e.key.keysym.mod = p_mod;
    return l_e;
}
SDL_Event button(Uint32 p_type, SDL_GameControllerButton p_button) {
    // SDL_Event is a union, so this helper only suits the controller button types; another type
    // would make the reader look at the wrong member.
    SDL_Event l_e{};
    l_e.type = p_type;
    l_e.cbutton.button = static_cast<Uint8>(p_button);
    return l_e;
}
SDL_Event mouse(Uint32 p_type, int p_x, int p_y) {
    SDL_Event l_e{};
    l_e.type = p_type;
    l_e.button.button = SDL_BUTTON_LEFT;
    l_e.button.x = p_x;
    l_e.button.y = p_y;
    return l_e;
}
} // namespace

TEST(DeviceInput, KeysAndButtonsMapToTheSwipeBits) {
    // A key without a direction, here q, must give 0, which is no bit at all.
    struct Case { SDL_Keycode key; int bit; };
    for (Case l_c : {Case{SDLK_UP, SwipeDirection::UP}, Case{SDLK_w, SwipeDirection::UP}, Case{SDLK_s, SwipeDirection::DOWN},
                     Case{SDLK_LEFT, SwipeDirection::LEFT}, Case{SDLK_d, SwipeDirection::RIGHT}, Case{SDLK_q, 0}})
        EXPECT_EQ(DeviceInput::directionBitForKey(l_c.key), l_c.bit) << l_c.key;
    EXPECT_EQ(DeviceInput::directionBitForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), SwipeDirection::LEFT);
    EXPECT_EQ(DeviceInput::actionForKey(SDLK_SPACE), DeviceInput::Action::Tap);
    EXPECT_EQ(DeviceInput::actionForKey(SDLK_BACKSPACE), DeviceInput::Action::Undo);
    EXPECT_EQ(DeviceInput::actionForKey(SDLK_ESCAPE), DeviceInput::Action::Back);
    EXPECT_EQ(DeviceInput::actionForButton(SDL_CONTROLLER_BUTTON_A), DeviceInput::Action::Tap);
    EXPECT_EQ(DeviceInput::actionForButton(SDL_CONTROLLER_BUTTON_X), DeviceInput::Action::Undo);
    // The names cross over here: the pad's START is the game's Back, and its BACK button, checked
    // below, restarts.
    EXPECT_EQ(DeviceInput::actionForButton(SDL_CONTROLLER_BUTTON_START), DeviceInput::Action::Back);
    EXPECT_EQ(DeviceInput::actionForKey(SDLK_r), DeviceInput::Action::Restart);
    EXPECT_EQ(DeviceInput::actionForButton(SDL_CONTROLLER_BUTTON_BACK), DeviceInput::Action::Restart);
}

TEST(DeviceInput, StickNeedsToLeaveTheDeadZoneAndTiesGoVertical) {
    // Neither axis is far enough out, so there is no direction. In the next case x is, and it
    // outweighs y.
    EXPECT_EQ(DeviceInput::directionBitForStick(10000, -9000), 0);
    EXPECT_EQ(DeviceInput::directionBitForStick(30000, 2000), SwipeDirection::RIGHT);
    // Both axes are equally far out, and the vertical one wins. SDL's y axis grows downward, so
    // +20000 is DOWN.
    EXPECT_EQ(DeviceInput::directionBitForStick(-20000, 20000), SwipeDirection::DOWN);
    // The lowest 16-bit value has no positive partner in 16 bits, so its size has to be worked out
    // in a wider type.
    EXPECT_EQ(DeviceInput::directionBitForStick(0, -32768), SwipeDirection::UP);
}

TEST(DeviceInput, HeldDirectionLastsUntilReleasedAndTheNewestWins) {
    DeviceInput l_input;
    InputState l_state;
    l_input.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, SwipeDirection::RIGHT);
    // No event came in between: a held key has to survive fillFrame() by itself.
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, SwipeDirection::RIGHT); // still held next frame
    l_input.handle(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, SwipeDirection::UP);
    // Releasing the newest direction brings back the older one, as RIGHT was never let go.
    // Remembering just the latest press would give 0 here.
    l_input.handle(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP));
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, SwipeDirection::RIGHT);
    l_input.handle(key(SDL_KEYUP, SDLK_RIGHT));
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, 0);
}

TEST(DeviceInput, ActionsLastOneFrameAndAltEnterIsNotATap) {
    DeviceInput l_input;
    InputState l_state;
    // Enter with Alt held asks for fullscreen. The z in the same frame shows that other actions
    // still get through.
    l_input.handle(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    l_input.handle(key(SDL_KEYDOWN, SDLK_z));
    l_input.fillFrame(l_state);
    EXPECT_FALSE(l_state.tapPressed);
    EXPECT_TRUE(l_state.undoPressed);
    // The request outlives the fillFrame() above and is cleared by being taken, so the second call
    // finds nothing.
    EXPECT_TRUE(l_input.takeFullscreenToggle());
    EXPECT_FALSE(l_input.takeFullscreenToggle());
    l_input.fillFrame(l_state);
    EXPECT_FALSE(l_state.undoPressed);
}

TEST(DeviceInput, PressAndReleaseInOneFrameReachesTheGameAsBoth) {
    DeviceInput l_input;
    InputState l_state;
    // Both events fall before one fillFrame(), so both edges are reported together, while held
    // shows the final state and the position is that of the later event, (110, 102).
    l_input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    l_input.handle(mouse(SDL_MOUSEBUTTONUP, 110, 102));
    l_input.fillFrame(l_state);
    EXPECT_TRUE(l_state.pointer.downThisFrame);
    EXPECT_TRUE(l_state.pointer.releasedThisFrame);
    EXPECT_FALSE(l_state.pointer.held);
    EXPECT_EQ(l_state.pointer.position, (Vec2{110, 102}));

    // A key tapped between two frames is one frame of its direction, then none.
    l_input.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    // The release comes before any frame has seen the press, so the press has to be remembered
    // until the next fillFrame(); clearing the bit right here would lose the key.
    l_input.handle(key(SDL_KEYUP, SDLK_LEFT));
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, SwipeDirection::LEFT);
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.heldDirectionBits, 0);
}

TEST(DeviceInput, APressStartedBeforeTheWindowLostItsFocusIsLetGoWithoutATap) {
    DeviceInput l_input;
    InputState l_state;
    // A click on the maker's button opens a browser over the window: the release never comes.
    l_input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    // A key is held as well, because its release would also go to the other window. Losing the
    // focus has to let go of both.
    l_input.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    l_input.fillFrame(l_state);
    ASSERT_TRUE(l_state.pointer.held);
    SDL_Event l_focus{};
    l_focus.type = SDL_WINDOWEVENT;
    l_focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(l_input.handle(l_focus)) << "the window's own handling goes on";
    l_input.fillFrame(l_state);
    EXPECT_FALSE(l_state.pointer.held);
    // A release would count as the end of a click, so the cancelled press has to vanish without
    // one.
    EXPECT_FALSE(l_state.pointer.releasedThisFrame) << "cancelled, not a tap";
    EXPECT_EQ(l_state.heldDirectionBits, 0);

    // Back over the window with the button up: a motion says so too.
    l_input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    l_input.fillFrame(l_state);
    SDL_Event l_motion{};
    l_motion.type = SDL_MOUSEMOTION;
    l_motion.motion.x = 120;
    // The state of a motion event is a mask of the buttons held down. 0 says the left one is up,
    // although no release event was handled.
    l_motion.motion.state = 0;
    l_input.handle(l_motion);
    l_input.fillFrame(l_state);
    EXPECT_FALSE(l_state.pointer.held);
}

TEST(DeviceInput, TheLastDeviceUsedIsKeptAndAPressIsReportedOnceWithItsFrame) {
    DeviceInput l_input;
    InputState l_state;
    // Filled before any event, to show the starting value.
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.lastDevice, InputDevice::Keyboard) << "a desktop has keys before anything is pressed";
    l_input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    l_input.fillFrame(l_state);
    // The mouse counts as Touch; the two are not told apart here.
    EXPECT_EQ(l_state.lastDevice, InputDevice::Touch);
    l_input.handle(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.lastDevice, InputDevice::Gamepad);
    EXPECT_EQ(l_state.pressedDirectionBit, SwipeDirection::UP);
    // A frame without events: the press is used up, but the held direction and the last device
    // remain.
    l_input.fillFrame(l_state);
    EXPECT_EQ(l_state.pressedDirectionBit, 0) << "held, but pressed only once";
    EXPECT_EQ(l_state.heldDirectionBits, SwipeDirection::UP);
    EXPECT_EQ(l_state.lastDevice, InputDevice::Gamepad);
    // The pad's button is still down, yet the newer key press makes the keyboard the last device.
    l_input.handle(key(SDL_KEYDOWN, SDLK_r));
    l_input.fillFrame(l_state);
    EXPECT_TRUE(l_state.restartPressed);
    EXPECT_EQ(l_state.lastDevice, InputDevice::Keyboard);
}

} // namespace cv

/*
 * Merges pointer and keys into one direction or tap code: a press marks the start point, a held
 * drag beyond minSwipeDist gives a direction, a held key overrides that, and the tap key overrides
 * both. Call it once a frame, since the start point carries over between calls while the press and
 * release flags last one frame.
 */
#include "game/InputController.h"

#include "core/Engine.h"
#include "core/JsonRead.h"
#include "game/SwipeDirection.h"

#include <cmath>

namespace cv {

void InputController::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    minSwipeDist = json::floatOr(p_settings, "minSwipeDist", minSwipeDist);
}

int InputController::getSwipeDirection() { return getSwipeDirection(engine().input()); }

int InputController::getSwipeDirection(const InputState& p_input) {
    int l_result = m_lastDirection;
    const PointerState& l_pointer = p_input.pointer;
    if (l_pointer.downThisFrame) fingerStartPos = l_pointer.position;
    if (l_pointer.held) {
        // Screen y grows downward; a swipe up is a positive vertical travel.
        Vec2 l_travel{l_pointer.position.x - fingerStartPos.x, fingerStartPos.y - l_pointer.position.y};
        if (l_travel.magnitude() > minSwipeDist) {
            // With the default 50, a drag from (100, 100) to (160, 80) travels (60, 20), about 63
            // long, and gives RIGHT; equal parts count as vertical.
            if (std::fabs(l_travel.x) > std::fabs(l_travel.y))
                l_result = l_travel.x >= 0.0f ? SwipeDirection::RIGHT : SwipeDirection::LEFT;
            else
                l_result = l_travel.y >= 0.0f ? SwipeDirection::UP : SwipeDirection::DOWN;
        }
    }
    // A held key acts like a held swipe, and letting go of it like a release.
    if (p_input.heldDirectionBits != 0) {
        l_result = p_input.heldDirectionBits;
    } else if (m_heldKeys != 0) {
        m_lastDirection = SwipeDirection::ZERO;
    }
    m_heldKeys = p_input.heldDirectionBits;
    if (p_input.tapPressed) {
        m_lastDirection = SwipeDirection::ZERO;
        return SwipeDirection::TAP;
    }
    if (!l_pointer.releasedThisFrame) return l_result;
    m_lastDirection = SwipeDirection::ZERO;
    // A release at exactly minSwipeDist is neither a tap nor a swipe.
    if (distance(l_pointer.position, fingerStartPos) < minSwipeDist) return SwipeDirection::TAP;
    return l_result;
}

} // namespace cv

#pragma once

#include "core/Math.h"

namespace cv {

// Input bits of one frame.
namespace SwipeDirection {
inline constexpr int ZERO = 1;
inline constexpr int TAP = 2;
inline constexpr int UP = 4;
inline constexpr int DOWN = 8;
inline constexpr int LEFT = 16;
inline constexpr int RIGHT = 32;
inline constexpr int DIRECTIONS = UP | DOWN | LEFT | RIGHT; // 60

// The unit step of a single direction bit; anything else, combinations included, is zero.
Vec2 getDirection(int p_swipeDirection);
} // namespace SwipeDirection

} // namespace cv

#pragma once

#include "core/InputBits.h"
#include "core/Math.h"

namespace cv {

namespace SwipeDirection {
// The unit step of a single direction bit; anything else, combinations included, is zero.
Vec2 getDirection(int p_swipeDirection);
// The simulator's letter of a unit step (L R U D), '?' for anything else.
char letterOf(Vec2 p_direction);
} // namespace SwipeDirection

} // namespace cv

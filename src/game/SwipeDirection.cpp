/*
 * Converts a direction bit to a unit step and a unit step to its letter; chained, LEFT becomes
 * Vec2::left() and then 'L', while combined bits become zero and then '?'.
 */
#include "game/SwipeDirection.h"

namespace cv::SwipeDirection {

Vec2 getDirection(int p_swipeDirection) {
    switch (p_swipeDirection) {
    case UP: return Vec2::up();
    case DOWN: return Vec2::down();
    case LEFT: return Vec2::left();
    case RIGHT: return Vec2::right();
    default: return Vec2::zero();
    }
}

char letterOf(Vec2 p_direction) {
    if (p_direction == Vec2::up()) return 'U';
    if (p_direction == Vec2::down()) return 'D';
    if (p_direction == Vec2::left()) return 'L';
    if (p_direction == Vec2::right()) return 'R';
    return '?';
}

} // namespace cv::SwipeDirection

#pragma once

namespace cv {

// Input bits of one frame, shared by the held keys of the engine's input and the level's swipes.
namespace SwipeDirection {
inline constexpr int ZERO = 1;
inline constexpr int TAP = 2;
inline constexpr int UP = 4;
inline constexpr int DOWN = 8;
inline constexpr int LEFT = 16;
inline constexpr int RIGHT = 32;
inline constexpr int DIRECTIONS = UP | DOWN | LEFT | RIGHT; // 60
} // namespace SwipeDirection

} // namespace cv

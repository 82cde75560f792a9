/*
 * Small value types for positions and colours, with the arithmetic to blend them and step between
 * them. Everything works on copies and, apart from the square roots, can mostly run at compile
 * time. Equality is exact, component by component, which suits whole tile coordinates but seldom
 * the results of fractional steps.
 */
#pragma once

#include <cmath>
#include <limits>

namespace cv {

// Grid positions are pairs of floats that hold whole tile coordinates: x right, y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float p_x, float p_y) : x(p_x), y(p_y) {}

    constexpr Vec2 operator+(Vec2 p_o) const { return {x + p_o.x, y + p_o.y}; }
    constexpr Vec2 operator-(Vec2 p_o) const { return {x - p_o.x, y - p_o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float p_s) const { return {x * p_s, y * p_s}; }
    constexpr Vec2& operator+=(Vec2 p_o) { x += p_o.x; y += p_o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 p_o) { x -= p_o.x; y -= p_o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    // Spares the square root where lengths are only compared: (3, 4) gives 25, and its magnitude
    // is 5.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    static constexpr Vec2 zero() { return {0, 0}; }
    // Up is +y here, whereas pointer positions in PointerState count y downwards.
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 down() { return {0, -1}; }
    static constexpr Vec2 left() { return {-1, 0}; }
    static constexpr Vec2 right() { return {1, 0}; }
};

inline float distance(Vec2 p_a, Vec2 p_b) { return (p_a - p_b).magnitude(); }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float p_x, float p_y, float p_z = 0.0f) : x(p_x), y(p_y), z(p_z) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 p_v, float p_z = 0.0f) : x(p_v.x), y(p_v.y), z(p_z) {}

    constexpr Vec3 operator+(Vec3 p_o) const { return {x + p_o.x, y + p_o.y, z + p_o.z}; }
    constexpr Vec3 operator-(Vec3 p_o) const { return {x - p_o.x, y - p_o.y, z - p_o.z}; }
    constexpr Vec3 operator*(float p_s) const { return {x * p_s, y * p_s, z * p_s}; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

// Opaque white unless set.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

// The smallest positive float, which the shake and path code compares against.
inline constexpr float FLOAT_EPSILON = std::numeric_limits<float>::denorm_min();

inline Vec3 lerp(Vec3 p_a, Vec3 p_b, float p_t) { return p_a + (p_b - p_a) * p_t; }
// p_t is not clamped: from 2 to 10, 0.25 gives 4 and 1.5 overshoots to 14. Rounding can make the
// result at 1 differ slightly from p_b.
inline float lerp(float p_a, float p_b, float p_t) { return p_a + (p_b - p_a) * p_t; }

// Moves p_from toward p_to by at most p_maxDelta, landing exactly when within reach.
inline Vec3 moveTowards(Vec3 p_from, Vec3 p_to, float p_maxDelta) {
    Vec3 l_delta = p_to - p_from;
    float l_dist = l_delta.magnitude();
    // Returning p_to itself avoids rounding, so callers can test for arrival with ==. The zero
    // check prevents a division by zero when p_maxDelta is negative.
    if (l_dist <= p_maxDelta || l_dist == 0.0f) return p_to;
    // Scales the way to the allowed length: from the origin to (3, 4, 0) with 2 allowed, the
    // distance is 5, the factor 0.4 and the result (1.2, 1.6, 0).
    return p_from + l_delta * (p_maxDelta / l_dist);
}

} // namespace cv

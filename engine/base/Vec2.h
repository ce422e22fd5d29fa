/*
 * Points, offsets and directions share this pair of floats, whose operators work on each
 * component.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison: results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: test against the squared radius, 25 for a
    // distance of 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector with y up: (1, 0) and (0, 1) give
    // 1, and swapping them gives -1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const
    {
        const float n = length();
        // A zero vector has no direction and stays zero, avoiding a division by zero; (3, 4) has
        // length 5 and becomes (0.6, 0.8).
        return n > 0.0f ? Vec2{x / n, y / n} : Vec2{};
    }
    // The counterpart of getAngle: a vector of length 1, with 0 pointing along +x.
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

// Lets the factor stand on the left as well; the member operator does the work.
inline constexpr Vec2 operator*(float s, const Vec2& v)
{
    return v * s;
}

}  // namespace engine

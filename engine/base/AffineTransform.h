/*
 * Points and rectangles are mapped through a 2x2 matrix plus a translation, with the identity as
 * the default. Transforms chain through concat and are undone by inverse, both of which return new
 * values. Rectangles go through the point version of apply, corner by corner.
 */
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The transform that applies `first`, then this one.
    constexpr AffineTransform concat(const AffineTransform& first) const
    {
        // Order matters: if this scales by 2 and `first` moves x by 3, tx becomes 2 * 3 + 0 = 6,
        // so x = 1 lands on 8, the same as 2 * (1 + 3).
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }

    constexpr AffineTransform inverse() const
    {
        const float det = a * d - b * c;
        // A zero determinant flattens the plane and cannot be undone; the identity is returned
        // instead, with no sign of failure.
        if (det == 0.0f) {
            return {};
        }
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::apply(const Rect& r) const
{
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    const Vec2 corners[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                             apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine

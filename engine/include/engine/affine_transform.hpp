#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "engine/rect.hpp"
#include "engine/vec2.hpp"

namespace eng {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static const AffineTransform IDENTITY;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// This transform followed by `next` (apply this first).
    constexpr AffineTransform concat(const AffineTransform& next) const {
        return {a * next.a + b * next.c,   a * next.b + b * next.d,
                c * next.a + d * next.c,   c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx, tx * next.b + ty * next.d + next.ty};
    }
    /// The inverse; a singular transform (zero scale) inverts to identity.
    AffineTransform invert() const;
    constexpr bool operator==(const AffineTransform&) const = default;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Rotation by `degrees` clockwise (y up).
    static AffineTransform rotation(float degrees);
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace eng

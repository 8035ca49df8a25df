// Rectangle mapping, inversion and rotation of AffineTransform.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/affine_transform.hpp"

namespace eng {

// Takes the extremes of all four mapped corners, since rotation can make any corner outermost; a
// unit square turned 45 degrees yields a box about 1.41 wide.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p0 = apply(Vec2(r.getMinX(), r.getMinY()));
    Vec2 p1 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p2 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p3 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A collapsed transform yields IDENTITY, which callers cannot tell from a real inverse.
    if (det == 0.0f || !std::isfinite(det)) return IDENTITY;
    float inv = 1.0f / det;
    // Scale 2 with tx 10 gives det 4 and an inverse tx of -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Positive degrees turn clockwise with y up: 90 sends (1, 0) to (0, -1).
AffineTransform AffineTransform::rotation(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0.0f, 0.0f};
}

}  // namespace eng

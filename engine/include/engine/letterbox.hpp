#pragma once
// Where the design area lands in a window of any shape: as large as fits
// without changing its aspect, centred, the rest left to bars. Drawing and
// input both go through this one transform, so a touch lands where it shows.
// Window pixels have their origin top-left with y down; design units bottom-left, y up.

#include <algorithm>

#include "engine/rect.hpp"
#include "engine/size.hpp"
#include "engine/vec2.hpp"

namespace eng {

struct Letterbox {
    float x = 0, y = 0;           // top-left corner of the design area, in window pixels
    float width = 1, height = 1;  // its size in window pixels
    float scale = 1;              // window pixels per design unit
};

inline Letterbox fitLetterbox(Size window, Size design) {
    Letterbox b;
    if (design.width <= 0 || design.height <= 0) return b;
    const float w = std::max(1.0f, window.width), h = std::max(1.0f, window.height);
    b.scale = std::min(w / design.width, h / design.height);
    b.width = design.width * b.scale;
    b.height = design.height * b.scale;
    b.x = (w - b.width) * 0.5f;
    b.y = (h - b.height) * 0.5f;
    return b;
}

inline Vec2 windowToDesign(const Letterbox& b, Size design, Vec2 pixel) {
    return Vec2((pixel.x - b.x) / b.scale, design.height - (pixel.y - b.y) / b.scale);
}

inline Vec2 designToWindow(const Letterbox& b, Size design, Vec2 point) {
    return Vec2(b.x + point.x * b.scale, b.y + (design.height - point.y) * b.scale);
}

/// The whole window in design units: larger than the design area by the bars.
inline Rect windowInDesign(const Letterbox& b, Size window, Size design) {
    const Vec2 bottomLeft = windowToDesign(b, design, Vec2(0, std::max(1.0f, window.height)));
    return Rect(bottomLeft, Size(std::max(1.0f, window.width) / b.scale, std::max(1.0f, window.height) / b.scale));
}

}  // namespace eng

#pragma once
// One vertex handed to the renderer.

#include "engine/color.hpp"

namespace eng {

struct Vertex {
    /// Design units (world space), origin bottom-left, y up.
    float x = 0.0f, y = 0.0f;
    /// Texture coordinates 0..1, v = 0 at the image's top row.
    float u = 0.0f, v = 0.0f;
    /// Multiplies the texture colour (straight alpha).
    Color4B color;
};

}  // namespace eng

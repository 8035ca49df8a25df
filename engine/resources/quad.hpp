#pragma once
// Submitting one textured rectangle to the renderer, shared by the nodes of
// this folder that draw pictures themselves.
#include "engine/renderer.hpp"
#include "engine/texture.hpp"
#include "engine/types.hpp"

namespace eng::detail {

// Draws `texRect` (pixels of `texture`, top-left origin) over `local`
// (node space), transformed by `toWorld`. A null texture fills with `color`.
void drawQuad(Renderer& renderer, const Texture* texture, const Rect& texRect, const Rect& local,
              const AffineTransform& toWorld, const Color4B& color, const BlendFunc& blend);

// Multiplies a colour by a node tint (colour and opacity).
Color4B modulate(const Color4B& color, const Color4B& tint);

} // namespace eng::detail

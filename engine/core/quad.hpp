#pragma once
// Emits one textured or plain quad through the renderer (shared by Sprite and LayerColor).

#include "engine/renderer.hpp"
#include "engine/types.hpp"

namespace eng {
class Texture;
}

namespace eng::core_draw {

/// Texture coordinates of a quad's corners.
struct QuadUV {
    Vec2 bottomLeft{0, 1}, bottomRight{1, 1}, topLeft{0, 0}, topRight{1, 0};
};

/// `local` is the quad in the node's space; `toWorld` maps it to design units.
void drawQuad(Renderer& renderer, const AffineTransform& toWorld, const Rect& local, const QuadUV& uv,
              const Color4B& color, const Texture* texture, const BlendFunc& blend);

}  // namespace eng::core_draw

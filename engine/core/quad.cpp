// One quad: four vertices, two triangles.
#include "quad.hpp"

namespace eng::core_draw {

// Maps the four corners of a local rectangle through toWorld, pairs each with its texture
// coordinate and the shared colour, and hands them to the renderer as two triangles.
void drawQuad(Renderer& renderer, const AffineTransform& toWorld, const Rect& local, const QuadUV& uv,
              const Color4B& color, const Texture* texture, const BlendFunc& blend) {
    // The triangles share the edge from 1 to 2, so corners and uvs must both keep the order bottom
    // left, bottom right, top left, top right.
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMinX(), local.getMaxY()},
                             {local.getMaxX(), local.getMaxY()}};
    const Vec2 uvs[4] = {uv.bottomLeft, uv.bottomRight, uv.topLeft, uv.topRight};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toWorld.apply(corners[i]);
        v[i] = Vertex{p.x, p.y, uvs[i].x, uvs[i].y, color};
    }
    renderer.drawTriangles(texture, v, 4, kIndices, 6, blend);
}

}  // namespace eng::core_draw

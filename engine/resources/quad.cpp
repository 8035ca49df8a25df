/*
 * Builds a rectangle as four world-space vertices and two triangles for the renderer, and combines
 * colours for its callers.
 */
#include "quad.hpp"

namespace eng::detail {

void drawQuad(Renderer& renderer, const Texture* texture, const Rect& texRect, const Rect& local,
              const AffineTransform& toWorld, const Color4B& color, const BlendFunc& blend) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Without a usable size the coordinates stay 0 to 1, which also avoids dividing by zero. On a
    // 256 pixel wide texture, pixels 64 to 96 become u 0.25 to 0.375.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
        u0 = texRect.getMinX() / w;
        u1 = texRect.getMaxX() / w;
        v0 = texRect.getMinY() / h;
        v1 = texRect.getMaxY() / h;
    }
    // Corners are transformed one by one, so rotation and skew carry through.
    const Vec2 bl = toWorld.apply(Vec2(local.getMinX(), local.getMinY()));
    const Vec2 br = toWorld.apply(Vec2(local.getMaxX(), local.getMinY()));
    const Vec2 tl = toWorld.apply(Vec2(local.getMinX(), local.getMaxY()));
    const Vec2 tr = toWorld.apply(Vec2(local.getMaxX(), local.getMaxY()));
    // v grows downwards in the image, y upwards on screen.
    const Vertex vertices[4] = {
        {bl.x, bl.y, u0, v1, color}, {br.x, br.y, u1, v1, color}, {tr.x, tr.y, u1, v0, color}, {tl.x, tl.y, u0, v0, color}};
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(texture, vertices, 4, indices, 6, blend);
}

// 255 leaves a channel unchanged, and 128 with 128 gives 64. The products are computed as int, so
// they do not overflow uint8_t.
Color4B modulate(const Color4B& c, const Color4B& t) {
    return {uint8_t(c.r * t.r / 255), uint8_t(c.g * t.g / 255), uint8_t(c.b * t.b / 255), uint8_t(c.a * t.a / 255)};
}

} // namespace eng::detail

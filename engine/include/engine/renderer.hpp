#pragma once
// The drawing side of a backend. Called only from the director's frame, on the main thread.

#include <cstddef>
#include <cstdint>

#include "engine/blend_func.hpp"
#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/vertex.hpp"

namespace eng {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Color4B& clearColour) = 0;
    /// Indexed triangles; `texture` null means a plain coloured fill.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                               const uint16_t* indices, std::size_t indexCount, const BlendFunc& blend) = 0;
    /// Restricts drawing to `rect` (design units) intersected with the current clip.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

}  // namespace eng

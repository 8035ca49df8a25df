// HeadlessRenderer: counts and records draw calls.
#include "engine/headless/headless_renderer.hpp"

#include <algorithm>

#include "engine/texture.hpp"

namespace eng::headless {

// Counts draw calls and, while recording, keeps a copy of each. beginFrame clears the running
// count, draws and clip stack, drawTriangles adds to them, and endFrame publishes them as
// m_lastCount and m_last. Clips must be pushed and popped in pairs within a frame, or m_clipErrors
// rises.
void HeadlessRenderer::beginFrame(const Color4B& clearColour) {
    m_clear = clearColour;
    m_count = 0;
    m_current.clear();
    m_clips.clear();
}

void HeadlessRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                                     const uint16_t* indices, std::size_t indexCount, const BlendFunc& blend) {
    ++m_count;
    ++m_totalCalls;
    if (texture && !texture->getPath().empty()) m_texturesUsed.insert(texture->getPath());
    if (!m_recording) return;
    RecordedDraw d;
    d.textured = texture != nullptr;
    if (texture) d.texturePath = texture->getPath();
    // Vertices and indices are copied, so the caller may reuse its buffers after the call.
    d.vertices.assign(vertices, vertices + vertexCount);
    d.indices.assign(indices, indices + indexCount);
    d.blend = blend;
    if (!m_clips.empty()) {
        d.clipped = true;
        d.clip = m_clips.back();
    }
    m_current.push_back(std::move(d));
}

void HeadlessRenderer::pushClip(const Rect& rect) {
    if (m_clips.empty()) {
        m_clips.push_back(rect);
        return;
    }
    const Rect& top = m_clips.back();
    float x0 = std::max(top.getMinX(), rect.getMinX()), y0 = std::max(top.getMinY(), rect.getMinY());
    float x1 = std::min(top.getMaxX(), rect.getMaxX()), y1 = std::min(top.getMaxY(), rect.getMaxY());
    // Nested clips intersect: x from 0 to 100 with 50 to 150 leaves 50 to 100, a width of 50.
    // Rectangles that do not meet get size 0 instead of a negative one.
    m_clips.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
}

void HeadlessRenderer::popClip() {
    if (m_clips.empty()) ++m_clipErrors;
    else m_clips.pop_back();
}

void HeadlessRenderer::endFrame() {
    // Clips left open count as one error, however many there are.
    if (!m_clips.empty()) ++m_clipErrors;
    ++m_frames;
    m_lastCount = m_count;
    m_last.swap(m_current);
}

}  // namespace eng::headless

#pragma once
// A renderer that draws nothing and records what it was asked to draw.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer.hpp"

namespace eng::headless {

struct RecordedDraw {
    /// The texture's path ("" for plain fills or textures made in code).
    std::string texturePath;
    bool textured = false;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
    /// Clip rectangle in effect (design units); `clipped` false when none.
    bool clipped = false;
    Rect clip;
};

class HeadlessRenderer : public Renderer {
public:
    void beginFrame(const Color4B& clearColour) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, const BlendFunc& blend) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    /// Off: only counts are kept (cheaper for long headless runs). On by default.
    void setRecording(bool on) { m_recording = on; }

    std::size_t frameCount() const { return m_frames; }
    /// Draw calls of the last finished frame.
    std::size_t lastFrameDrawCalls() const { return m_lastCount; }
    /// Draws of the last finished frame (when recording).
    const std::vector<RecordedDraw>& lastFrame() const { return m_last; }
    /// Every texture path drawn since the start.
    const std::set<std::string>& texturesUsed() const { return m_texturesUsed; }
    std::size_t totalDrawCalls() const { return m_totalCalls; }
    /// popClip without pushClip, or a frame ending with clips still pushed.
    std::size_t clipErrors() const { return m_clipErrors; }
    const Color4B& lastClearColour() const { return m_clear; }

private:
    bool m_recording = true;
    std::size_t m_frames = 0;
    std::size_t m_count = 0;
    std::size_t m_lastCount = 0;
    std::size_t m_totalCalls = 0;
    std::size_t m_clipErrors = 0;
    std::vector<RecordedDraw> m_current;
    std::vector<RecordedDraw> m_last;
    std::vector<Rect> m_clips;
    std::set<std::string> m_texturesUsed;
    Color4B m_clear;
};

}  // namespace eng::headless

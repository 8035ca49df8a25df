#pragma once
// The headless backend: no window, no GPU, no SDL. It "decodes" images by
// reading their size from the file header (pixels stay empty), records draws
// in a HeadlessRenderer, and delivers input queued by tests on the next frame.

#include <atomic>
#include <memory>
#include <variant>
#include <vector>

#include "engine/backend.hpp"
#include "engine/headless/headless_renderer.hpp"
#include "engine/silent_audio_engine.hpp"
#include "engine/touch.hpp"

namespace eng::headless {

class HeadlessBackend : public Backend {
public:
    /// `windowPixels` is what the design area maps onto (default: the design size).
    explicit HeadlessBackend(Size windowPixels = Size(648.0f, 1151.0f));

    Renderer& renderer() override { return m_renderer; }
    HeadlessRenderer& headlessRenderer() { return m_renderer; }

    bool decodeImage(const std::string& fullPath, ImageData& out) override;
    Ref<Texture> createTexture(const ImageData& image, const std::string& path) override;
    /// Off by default so that tests are deterministic; on runs decodes on the cache's worker.
    bool supportsBackgroundDecoding() const override { return m_backgroundDecoding; }
    void setBackgroundDecoding(bool on) { m_backgroundDecoding = on; }
    /// Images decoded so far (any thread).
    int decodeCount() const { return m_decodes.load(); }
    int textureCount() const { return m_texturesMade; }

    void pollEvents(Director& director) override;
    /// Queued input, in design units, delivered at the start of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 point);
    void queueTouches(TouchPhase phase, std::vector<int> ids, std::vector<Vec2> points);
    void queueKeyRelease(KeyCode key);

    Size getWindowSizeInPixels() const override { return m_window; }
    void setWindowSizeInPixels(Size s) { m_window = s; }

    AudioEngine& audio() override { return *m_audio; }
    /// Replaces the audio engine (e.g. with a recording one).
    void setAudioEngine(std::unique_ptr<AudioEngine> audio);
    TextRasterizer* textRasterizer() override { return m_text; }
    /// Not owned; must outlive its use by the backend.
    void setTextRasterizer(TextRasterizer* text) { m_text = text; }

    void requestQuit() override { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

private:
    struct TouchEvent {
        TouchPhase phase;
        std::vector<int> ids;
        std::vector<Vec2> points;
    };
    using Event = std::variant<TouchEvent, KeyCode>;

    HeadlessRenderer m_renderer;
    Size m_window;
    std::unique_ptr<AudioEngine> m_audio;
    TextRasterizer* m_text = nullptr;
    std::vector<Event> m_events;
    std::atomic<int> m_decodes{0};
    int m_texturesMade = 0;
    bool m_backgroundDecoding = false;
    bool m_quitRequested = false;
};

}  // namespace eng::headless

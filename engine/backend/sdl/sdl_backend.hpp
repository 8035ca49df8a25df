#pragma once
// The desktop backend on SDL2: a window (or an offscreen surface), drawing
// with the SDL renderer, input, SDL_image decoding, SDL_ttf text and
// SDL_mixer audio. Game code never includes this header's SDL types.
//
// Supported: textured and coloured triangles (SDL_RenderGeometry, batched by
// texture, blend and clip), the four engine blend functions, scissor clips,
// mouse as touch 0, real touches, Escape/Backspace/AC Back as the back key,
// F11 full screen, the design aspect kept in every window shape (letterbox), focus loss as going to the background, PNG screenshots.
// Not supported: arbitrary custom blend factors on the software renderer
// (they fall back to ordinary alpha blending).
#include "engine/backend.hpp"
#include "engine/input_event.hpp"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace eng {

class SdlAtlas;
class SdlAudioEngine;
class SdlTextRasterizer;

struct SdlBackendOptions {
    std::string title = "Glacey";
    Size designSize{648.0f, 1151.0f};
    /// Render into an offscreen target of exactly the design size (no display needed).
    bool offscreen = false;
    /// Open the audio device (off for screenshots and tests).
    bool audio = true;
    std::string resourceRoot;
    /// Pack pictures into atlas pages (off: one texture each, for comparing).
    bool atlas = true;
    /// Hand the batches to SDL (off: they are built and counted but never
    /// drawn, so a benchmark times our own drawing work without the rasteriser).
    bool rasterise = true;
};

/// The main thread's processor time of the last drawn frame, by phase.
struct SdlFrameCost {
    /// beginFrame to the last batch handed over: our draw pass and its batching.
    double submitSeconds = 0;
    /// SDL carrying the frame's queue out and showing it (the software
    /// renderer rasterises here; a GPU driver mostly hands it on).
    double presentSeconds = 0;
    unsigned batches = 0;
};

class SdlBackend final : public Backend, private Renderer {
public:
    /// Null with `error` set when SDL cannot give a window or a renderer.
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Renderer& renderer() override { return *this; }
    bool decodeImage(const std::string& fullPath, ImageData& out) override;
    Ref<Texture> createTexture(const ImageData& image, const std::string& path) override;
    void pollEvents(Director& director) override;
    Size getWindowSizeInPixels() const override;
    AudioEngine& audio() override;
    TextRasterizer* textRasterizer() override;
    void requestQuit() override { m_quit = true; }

    /// The window was closed or the director ended.
    bool quitRequested() const { return m_quit; }
    /// Called when the window loses focus or is minimised, and when it comes back.
    void setOnBackground(std::function<void()> fn) { m_onBackground = std::move(fn); }
    void setOnForeground(std::function<void()> fn) { m_onForeground = std::move(fn); }
    /// Hands one input event to the game as if it had just happened; every
    /// delivered event, live or not, goes to the observer first.
    void deliverInput(Director& director, const InputEvent& event);
    void setInputObserver(std::function<void(const InputEvent&)> fn) { m_inputObserver = std::move(fn); }
    /// Off: the window's own touches, keys and focus changes are dropped (a
    /// replay delivers recorded ones instead); closing and resizing still work.
    void setLiveInput(bool enabled) { m_liveInput = enabled; }
    /// Off: TextureCache::loadAsync decodes during the request, so loads finish
    /// on the same frame every run (recorded and replayed sessions).
    void setBackgroundDecoding(bool enabled) { m_backgroundDecoding = enabled; }
    bool supportsBackgroundDecoding() const override { return m_backgroundDecoding; }
    /// Saves what the last frame drew as a PNG. False with `error` set on failure.
    bool saveScreenshot(const std::string& path, std::string& error);
    /// Which SDL renderer draws ("opengl", "software", ...).
    std::string rendererName() const;
    /// SDL_RenderGeometry calls so far (one per batch).
    unsigned long long batchesDrawn() const { return m_batchesDrawn; }
    const SdlFrameCost& lastFrameCost() const { return m_lastFrameCost; }

private:
    explicit SdlBackend(const SdlBackendOptions& options);
    bool open(std::string& error);

    // Renderer
    void beginFrame(const Color4B& clearColour) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, const BlendFunc& blend) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    // A pixel rectangle draws are clipped to; `whole` is no clip at all.
    struct PixelClip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool whole = true;
        bool operator==(const PixelClip&) const = default;
        bool contains(float minX, float minY, float maxX, float maxY) const {
            return whole || (minX >= float(x0) && minY >= float(y0) && maxX <= float(x1) && maxY <= float(y1));
        }
    };
    void flush();
    void applyClip(const PixelClip& clip);
    void movePicturesToPages();
    void updateViewport();
    void toggleFullscreen();
    Vec2 windowToDesign(float x, float y) const;
    void setInBackground(bool background);
    void liveInput(Director& director, const InputEvent& event);

    SdlBackendOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_target = nullptr; // offscreen software target
    std::unique_ptr<AudioEngine> m_audio;
    std::unique_ptr<SdlTextRasterizer> m_text;
    std::shared_ptr<bool> m_rendererAlive = std::make_shared<bool>(true);

    // Backend::letterbox() as of the last size change; drawing maps through it.
    Letterbox m_view;
    // The window's place and size before a full screen made by hand, restored when leaving it.
    int m_windowedX = 0, m_windowedY = 0, m_windowedW = 0, m_windowedH = 0;
    bool m_fullscreen = false, m_fullscreenByHand = false, m_wasMaximised = false;

    struct Batch;
    std::unique_ptr<Batch> m_batch;
    std::vector<SDL_Vertex> m_mapped;  // the draw being added, in window pixels
    std::vector<Rect> m_clipRects;     // in pixels, already intersected
    std::vector<PixelClip> m_clips;    // the same, rounded as SDL clips
    PixelClip m_appliedClip;           // what the renderer clips to now
    int m_outputWidth = 0, m_outputHeight = 0;
    std::unique_ptr<SdlAtlas> m_atlas;
    // Pictures made during a draw pass, with their pixels, for the pages.
    std::vector<std::pair<Ref<Texture>, ImageData>> m_toPages;
    bool m_inFrame = false;  // between beginFrame and endFrame
    unsigned long long m_batchesDrawn = 0;
    SdlFrameCost m_lastFrameCost;
    double m_frameStartCpu = 0;
    unsigned long long m_frameStartBatches = 0;

    bool m_quit = false;
    bool m_inBackground = false;
    bool m_mouseDown = false;
    std::unordered_map<long long, int> m_fingerIds; // SDL finger id -> our touch id
    int m_nextFingerId = 1;
    std::function<void()> m_onBackground, m_onForeground;
    std::function<void(const InputEvent&)> m_inputObserver;
    bool m_liveInput = true;
    bool m_backgroundDecoding = true;
};

} // namespace eng

/*
 * Lets engine tests run whole frames without a window, image files or a font library. World
 * creates a director over a TestBackend and starts a scene; step then drives frames and touch
 * feeds input, while the backend answers image requests from a table of sizes. Draws end up in the
 * RecordingRenderer, where tests read them after a step. Images must be registered before the code
 * under test asks for them.
 */
#pragma once
// A backend for these tests: images are known by path with a size (no files),
// draws are recorded, text can go through a counting rasterizer.
#include "engine/backend.hpp"
#include "engine/director.hpp"
#include "engine/recording_audio_engine.hpp"
#include "engine/scene.hpp"
#include "engine/text_rasterizer.hpp"

#include <map>
#include <memory>
#include <vector>

namespace restest {

struct DrawCall {
    // Not owned, so it may be read only while the texture is still alive.
    const eng::Texture* texture;
    std::vector<eng::Vertex> vertices;
};

class RecordingRenderer : public eng::Renderer {
public:
    std::vector<DrawCall> draws;
    void beginFrame(const eng::Color4B&) override { draws.clear(); }
    // The vertices are copied because the pointer is the caller's. Indices and blend mode are
    // dropped, and since clips are ignored too, a draw is recorded even where a clip would hide
    // it.
    void drawTriangles(const eng::Texture* texture, const eng::Vertex* v, std::size_t n, const uint16_t*, std::size_t,
                       const eng::BlendFunc&) override {
        draws.push_back({texture, std::vector<eng::Vertex>(v, v + n)});
    }
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
};

// Sizes follow a plain formula, so tests can work them out: "hi" at 20 points is 20 x 20, and with
// an outline of 2 it is 24 x 24.
class CountingRasterizer : public eng::TextRasterizer {
public:
    int rasterized = 0;
    bool rasterize(const eng::TextRequest& r, eng::ImageData& out) override {
        ++rasterized;
        eng::Size s = measure(r);
        out.width = int(s.width);
        out.height = int(s.height);
        // Four bytes per pixel, all 255. The buffer size comes from the width and height just cut
        // to whole numbers, so they must be set first.
        out.pixels.assign(size_t(out.width * out.height * 4), 255);
        return true;
    }
    eng::Size measure(const eng::TextRequest& r) override {
        return {float(10 * r.text.size() + 2 * r.outlineWidth), r.pointSize + 2.0f * float(r.outlineWidth)};
    }
};

class TestBackend : public eng::Backend {
public:
    std::map<std::string, std::pair<int, int>> images; // full path -> size
    RecordingRenderer recorder;
    eng::RecordingAudioEngine audioEngine;
    // Null until a test sets it, and textRasterizer then returns null.
    std::unique_ptr<CountingRasterizer> rasterizer;

    eng::Renderer& renderer() override { return recorder; }
    // Fills in only the size and leaves the pixels alone. An unregistered path fails, which is how
    // a missing image is played.
    bool decodeImage(const std::string& fullPath, eng::ImageData& out) override {
        auto it = images.find(fullPath);
        if (it == images.end()) return false;
        out.width = it->second.first;
        out.height = it->second.second;
        return true;
    }
    eng::Ref<eng::Texture> createTexture(const eng::ImageData& image, const std::string& path) override {
        return eng::makeRef<eng::Texture>(image.width, image.height, path);
    }
    bool supportsBackgroundDecoding() const override { return false; }
    void pollEvents(eng::Director&) override {}
    eng::Size getWindowSizeInPixels() const override { return {648, 1151}; }
    eng::AudioEngine& audio() override { return audioEngine; }
    eng::TextRasterizer* textRasterizer() override { return rasterizer.get(); }
};

// A director over a TestBackend with a running scene.
struct World {
    // Declared first so that it is destroyed last, after the scene and the director created over
    // it.
    TestBackend backend;
    std::unique_ptr<eng::Director> director;
    eng::Ref<eng::Scene> scene;

    World() {
        director = eng::Director::create(backend);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        // One frame with no time elapsed, so animation time in a test still starts at zero.
        director->mainLoopStep(0);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoopStep(1.0f / 60.0f);
    }
    void touch(eng::TouchPhase phase, eng::Vec2 p, int id = 1) { director->handleTouches(phase, {id}, {p}); }
};

} // namespace restest

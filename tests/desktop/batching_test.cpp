// The SDL backend's batches, drawn offscreen by SDL's software renderer:
// draws share a batch only where that leaves every pixel as it would be
// drawn alone, and draws with nothing to show are dropped. Pictures made
// during a frame go into the atlas pages when the next one begins.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "sdl_backend.hpp"

namespace {

using namespace eng;

// A 64 x 64 design area (one unit a pixel), cleared to black.
class Canvas {
public:
    Canvas() {
        SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.designSize = Size(64, 64);
        std::string error;
        backend = SdlBackend::create(options, error);
        if (backend) backend->renderer().beginFrame(Color4B(0, 0, 0, 255));
    }
    Renderer& r() { return backend->renderer(); }
    void fill(float x, float y, float w, float h, Color4B c, const Texture* texture = nullptr) {
        const Vertex v[4] = {{x, y, 0, 1, c}, {x + w, y, 1, 1, c}, {x, y + h, 0, 0, c}, {x + w, y + h, 1, 0, c}};
        const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
        r().drawTriangles(texture, v, 4, idx, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    // An 8 x 8 picture, red on the left half and green on the right, with this much blue.
    Ref<Texture> picture(uint8_t blue) {
        ImageData image;
        image.width = 8;
        image.height = 8;
        image.pixels.resize(8 * 8 * 4);
        for (int i = 0; i < 64; ++i) {
            uint8_t* p = &image.pixels[size_t(i) * 4];
            p[0] = i % 8 < 4 ? 255 : 0;
            p[1] = i % 8 < 4 ? 0 : 255;
            p[2] = blue;
            p[3] = 255;
        }
        return backend->createTexture(image, blue ? "" : "picture.png");
    }
    void nextFrame() { r().beginFrame(Color4B(0, 0, 0, 255)); }
    void clipped(const Rect& clip, const std::function<void()>& draw) {
        r().pushClip(clip);
        draw();
        r().popClip();
    }
    // Ends the frame; the batches it took and its picture.
    unsigned finish() {
        r().endFrame();
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("glacey-batching-" + std::to_string(::getpid()) + ".png")).string();
        std::string error;
        EXPECT_TRUE(backend->saveScreenshot(file, error)) << error;
        SDL_Surface* s = IMG_Load(file.c_str());
        std::filesystem::remove(file);
        if (s) {
            shot.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(s);
        }
        return backend->lastFrameCost().batches;
    }
    // Red (or another channel) of the pixel at design point (x, y), y up.
    int red(int x, int y, int channel = 0) const {
        const auto* p = static_cast<const uint8_t*>(shot->pixels);
        return p[(63 - y) * shot->pitch + x * 4 + channel];
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{nullptr, SDL_FreeSurface};
};

const Color4B RED(255, 0, 0, 255), DIM(100, 0, 0, 255);

TEST(SdlBatching, DrawsUnderEqualClipsOrUncutByTheirClipsShareABatch) {
    Canvas c;
    ASSERT_TRUE(c.backend);
    const Rect top(0, 32, 64, 32);
    // Pieces each under a clip of their own, the same one, then one under no
    // clip and one under a larger clip, both lying inside the first clip.
    c.clipped(top, [&] { c.fill(2, 40, 8, 8, RED); });
    c.clipped(top, [&] { c.fill(12, 40, 8, 8, RED); });
    c.fill(22, 40, 8, 8, RED);
    c.clipped(Rect(0, 0, 64, 64), [&] { c.fill(32, 40, 8, 8, RED); });
    EXPECT_EQ(c.finish(), 1u);
    for (int x : {5, 15, 25, 35}) EXPECT_EQ(c.red(x, 44), 255) << x;
}

TEST(SdlBatching, ADrawItsClipCutsKeepsItsClipAndTheOthersDrawWhole) {
    Canvas c;
    ASSERT_TRUE(c.backend);
    // Cut at y = 32 by its clip; the fill after it crosses the same line unclipped.
    c.clipped(Rect(0, 32, 64, 32), [&] { c.fill(0, 20, 16, 24, RED); });
    c.fill(20, 20, 16, 24, DIM);
    c.clipped(Rect(0, 32, 64, 32), [&] { c.fill(40, 20, 16, 24, RED); });
    EXPECT_EQ(c.finish(), 3u);
    EXPECT_EQ(c.red(8, 40), 255);
    EXPECT_EQ(c.red(8, 25), 0);
    EXPECT_EQ(c.red(28, 25), 100);
    EXPECT_EQ(c.red(28, 40), 100);
    EXPECT_EQ(c.red(48, 40), 255);
    EXPECT_EQ(c.red(48, 25), 0);
}

TEST(SdlBatching, DrawsWithNothingToShowAreDropped) {
    Canvas c;
    ASSERT_TRUE(c.backend);
    c.fill(100, 10, 8, 8, RED);                                          // right of the window
    c.fill(10, -30, 8, 8, RED);                                          // below it
    c.clipped(Rect(0, 0, 16, 16), [&] { c.fill(30, 30, 8, 8, RED); });   // outside its clip
    c.clipped(Rect(0, 0, 16, 16), [&] {
        c.clipped(Rect(32, 32, 16, 16), [&] { c.fill(0, 0, 64, 64, RED); });  // clips that do not meet
    });
    EXPECT_EQ(c.finish(), 0u);
    EXPECT_EQ(c.red(34, 34), 0);
    EXPECT_EQ(c.red(5, 5), 0);
}

TEST(SdlBatching, APictureMadeWhileDrawingMovesIntoAPageForTheNextFrame) {
    Canvas c;
    ASSERT_TRUE(c.backend);
    c.r().endFrame();
    const Ref<Texture> before = c.picture(0);  // made between frames: packed at once
    c.nextFrame();
    c.fill(0, 0, 16, 16, Color4B::WHITE, before.get());
    const Ref<Texture> during = c.picture(200);  // a text changed in the draw pass
    c.fill(32, 0, 16, 16, Color4B::WHITE, during.get());
    c.fill(0, 32, 16, 16, Color4B::WHITE, before.get());
    EXPECT_EQ(c.finish(), 3u);
    c.nextFrame();
    c.fill(0, 0, 16, 16, Color4B::WHITE, before.get());
    c.fill(32, 0, 16, 16, Color4B::WHITE, during.get());
    c.fill(0, 32, 16, 16, Color4B::WHITE, before.get());
    EXPECT_EQ(c.finish(), 1u);
    // Each picture whole where it was drawn: red left, green right.
    for (const auto& [x, y, blue] : {std::tuple{0, 0, 0}, std::tuple{32, 0, 200}, std::tuple{0, 32, 0}}) {
        EXPECT_EQ(c.red(x + 2, y + 8), 255) << x << "," << y;
        EXPECT_EQ(c.red(x + 13, y + 8, 1), 255) << x << "," << y;
        EXPECT_EQ(c.red(x + 13, y + 8, 2), blue) << x << "," << y;
    }
}

}  // namespace

/*
 * Tests reading image sizes from file headers and the cache that shares textures by resource path.
 * The fixture writes tiny files, some of them deliberately invalid, into a temporary folder and
 * makes it the backend's resource root. Textures are then requested either directly, with the
 * result returned at once, or asynchronously, with the callback run later by a frame or by
 * waitForPending(). The backend's decode and texture counters show whether the cache reused what
 * it had.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/headless/image_header.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::EngineFixture;

// Creates the folders on the way, and the stream closes on return, so the file is complete before
// anything reads it. Binary mode keeps the line-break bytes of the PNG signature unchanged.
void writeBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Only the headers: the headless backend never reads further.
std::vector<unsigned char> pngHeader(uint32_t w, uint32_t h) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width, then height, as four bytes each with the highest first: 37 becomes 0, 0, 0, 37.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    return b;
}

// Stores the height before the width, the reverse of PNG, in two bytes each: (29, 13) is written
// as 0, 13, 0, 29. Sizes that differ in the two directions make a swap show up.
std::vector<unsigned char> jpegHeader(uint16_t w, uint16_t h) {
    std::vector<unsigned char> b = {0xFF, 0xD8,
                                    // APP0, 16 bytes
                                    0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                                    // DHT before the frame, to be skipped
                                    0xFF, 0xC4, 0, 3, 0,
                                    // fill byte, then SOF2 (progressive)
                                    0xFF, 0xFF, 0xC2, 0, 11, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8),
                                    uint8_t(w), 1, 1, 0x11, 0};
    return b;
}

class TextureCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process reuse the path in turn, since TearDown() deletes it.
        root = fs::temp_directory_path() / ("glacey_core_tc_" + std::to_string(::getpid()));
        writeBytes(root / "Glacey_res/pic/a.png", pngHeader(37, 21));
        writeBytes(root / "Glacey_res/pic/b.jpg", jpegHeader(29, 13));
        writeBytes(root / "Glacey_res/pic/c.png", pngHeader(4, 4));
        // Stops in the middle of the signature, while text.png below has enough bytes but the
        // wrong ones: the extension alone must not make a file an image.
        writeBytes(root / "Glacey_res/pic/broken.png", {0x89, 'P', 'N', 'G'});
        writeBytes(root / "Glacey_res/pic/text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
        EngineFixture::SetUp();
        backend.setResourceRoot(root.string());
    }
    void TearDown() override {
        // The engine goes down before the folder does, because a test may end with a request still
        // pending.
        EngineFixture::TearDown();
        fs::remove_all(root);
    }
    TextureCache& cache() { return director->getTextureCache(); }
    fs::path root;
};

// Calls the header reader directly with full paths, bypassing the cache and the resource root. The
// size is compared only where reading succeeds; on failure its content is left unspecified.
TEST_F(TextureCacheTest, HeadersGiveTheRealPixelSize) {
    struct Case {
        const char* file;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"a.png", true, 37, 21},  {"b.jpg", true, 29, 13},     {"broken.png", false, 0, 0},
                          {"text.png", false, 0, 0}, {"missing.png", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        headless::ImageSize size;
        EXPECT_EQ(headless::readImageSize((root / "Glacey_res/pic" / c.file).string(), size), c.ok);
        if (c.ok) {
            EXPECT_EQ(size.width, c.w);
            EXPECT_EQ(size.height, c.h);
        }
    }
}

TEST_F(TextureCacheTest, LoadsOnceByPathUnderTheResourceRoot) {
    Ref<Texture> a = cache().getOrLoad("Glacey_res/pic/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getPixelsWide(), 37);
    EXPECT_EQ(a->getPath(), "Glacey_res/pic/a.png");
    // The same object comes back, not an equal copy, and find() sees it without loading anything.
    EXPECT_EQ(cache().getOrLoad("Glacey_res/pic/a.png"), a);
    EXPECT_EQ(cache().find("Glacey_res/pic/a.png"), a.get());
    // Checked before the failing requests below, so the count covers just the two lookups of
    // a.png.
    EXPECT_EQ(backend.decodeCount(), 1);
    // A file that does not exist, an empty path and an undecodable image all end in a null
    // reference; the sprite factory passes the failure on instead of returning an empty sprite.
    EXPECT_FALSE(cache().getOrLoad("Glacey_res/pic/missing.png"));
    EXPECT_FALSE(cache().getOrLoad(""));
    EXPECT_FALSE(Sprite::create("Glacey_res/pic/broken.png"));

    Ref<Sprite> s = Sprite::create("Glacey_res/pic/b.jpg");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(29, 13));
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatOthersHold) {
    // The sprite is never added to the scene, so s is its sole owner and resetting it later
    // releases the texture.
    Ref<Sprite> s = Sprite::create("Glacey_res/pic/a.png");
    (void)cache().getOrLoad("Glacey_res/pic/b.jpg");
    EXPECT_EQ(cache().size(), 2u);
    // Unused means that nobody but the cache holds the texture. The result for b.jpg was thrown
    // away, so that entry goes, while the sprite keeps a.png in place.
    cache().removeUnused();
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_TRUE(cache().find("Glacey_res/pic/a.png"));
    s.reset();
    cache().removeUnused();
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, AsyncCallbacksComeInRequestOrderDuringAFrame) {
    std::vector<std::string> got;
    auto record = [&](std::string name) {
        // The name is captured by value because the parameter is gone by the time the callback
        // runs. A loaded texture is logged with its width, a failed one as null.
        return [&got, name](Ref<Texture> t) { got.push_back(name + (t ? ":" + std::to_string(t->getWidth()) : ":null")); };
    };
    (void)cache().getOrLoad("Glacey_res/pic/c.png");
    cache().loadAsync("Glacey_res/pic/a.png", record("a"));
    cache().loadAsync("Glacey_res/pic/missing.png", record("missing"));
    cache().loadAsync("Glacey_res/pic/c.png", record("c"));  // cached already
    cache().loadAsync("Glacey_res/pic/a.png", record("a again"));
    EXPECT_TRUE(got.empty());  // never inside the request
    step();
    // The cached c.png waits its turn behind the earlier requests instead of jumping ahead, and
    // the failed load still gets its callback. The second request for a.png gets an answer of its
    // own too.
    EXPECT_EQ(got, (std::vector<std::string>{"a:37", "missing:null", "c:4", "a again:37"}));
    EXPECT_EQ(cache().pendingCount(), 0u);
    // One texture each for c.png and a.png: neither the failure nor the repeated request adds
    // another.
    EXPECT_EQ(backend.textureCount(), 2);
}

// Decodes may finish in any order in the background, yet callbacks must follow the order of the
// requests, failures included. The request made last captures nothing, because the local list no
// longer exists when the engine is torn down.
TEST_F(TextureCacheTest, BackgroundDecodingKeepsTheOrder) {
    backend.setBackgroundDecoding(true);
    std::vector<std::string> got;
    const char* names[] = {"a.png", "b.jpg", "broken.png", "c.png", "a.png"};
    for (const char* n : names)
        cache().loadAsync(std::string("Glacey_res/pic/") + n,
                          [&got, n](Ref<Texture> t) { got.push_back(std::string(n) + (t ? "" : " failed")); });
    // Delivers the callbacks itself, so no step() is needed before the comparison.
    cache().waitForPending();
    EXPECT_EQ(got, (std::vector<std::string>{"a.png", "b.jpg", "broken.png failed", "c.png", "a.png"}));
    // A request whose decode is still running when the cache goes is dropped safely.
    cache().loadAsync("Glacey_res/pic/b.jpg", [](Ref<Texture>) {});
}

}  // namespace
}  // namespace eng

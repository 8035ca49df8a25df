// HeadlessBackend: sizes from headers, textures without pixels, queued input.
#include "engine/headless/headless_backend.hpp"

#include "engine/director.hpp"
#include "engine/file_stamp.hpp"
#include "engine/headless/image_header.hpp"

#include <mutex>
#include <string>
#include <unordered_map>

namespace eng::headless {

// Acts as an engine backend that answers image requests with sizes only and feeds queued input to
// the director. decodeImage gets a size through a process-wide cache guarded by g_knownLock, and
// createTexture makes a texture of that size. The queue calls collect events in m_events, which
// pollEvents delivers in order.
HeadlessBackend::HeadlessBackend(Size windowPixels)
    : m_window(windowPixels), m_audio(std::make_unique<SilentAudioEngine>()) {}

namespace {
// Image sizes by path with the file's stamp: every run of the simulator
// opens the same few hundred pictures.
struct KnownSize {
    FileStamp stamp;
    ImageSize size;
};
std::mutex g_knownLock;
std::unordered_map<std::string, KnownSize> g_known;

bool cachedImageSize(const std::string& path, ImageSize& out) {
    const FileStamp stamp = stampOf(path);
    {
        // The lock covers only the lookup, so file reading does not hold up other threads. Two
        // threads may read the same file at once; insert_or_assign then keeps the later result.
        std::lock_guard<std::mutex> lock(g_knownLock);
        auto it = g_known.find(path);
        if (it != g_known.end() && it->second.stamp.sameVersion(stamp)) {
            out = it->second.size;
            return true;
        }
    }
    if (!readImageSize(path, out)) return false;
    // The second stamp shows whether the file changed while its header was read; if it did, the
    // size is returned but not remembered.
    if (stamp.settled && stampOf(path).sameVersion(stamp)) {
        std::lock_guard<std::mutex> lock(g_knownLock);
        g_known.insert_or_assign(path, KnownSize{stamp, out});
    }
    return true;
}
}  // namespace

bool HeadlessBackend::decodeImage(const std::string& fullPath, ImageData& out) {
    ImageSize size;
    if (!cachedImageSize(fullPath, size)) return false;
    out.width = size.width;
    out.height = size.height;
    out.pixels.clear();
    // Sizes served from the cache count too, so this is the number of successful requests, not of
    // files read.
    ++m_decodes;
    return true;
}

Ref<Texture> HeadlessBackend::createTexture(const ImageData& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    ++m_texturesMade;
    return makeRef<Texture>(image.width, image.height, path);
}

void HeadlessBackend::pollEvents(Director& director) {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Event> events;
    events.swap(m_events);
    for (auto& e : events) {
        // An event is either a touch or a key, so when get_if finds no touch, std::get<KeyCode>
        // must succeed.
        if (auto* t = std::get_if<TouchEvent>(&e)) director.handleTouches(t->phase, t->ids, t->points);
        else director.handleKeyReleased(std::get<KeyCode>(e));
    }
}

void HeadlessBackend::queueTouch(TouchPhase phase, int id, Vec2 point) {
    m_events.emplace_back(TouchEvent{phase, {id}, {point}});
}

void HeadlessBackend::queueTouches(TouchPhase phase, std::vector<int> ids, std::vector<Vec2> points) {
    m_events.emplace_back(TouchEvent{phase, std::move(ids), std::move(points)});
}

void HeadlessBackend::queueKeyRelease(KeyCode key) { m_events.emplace_back(key); }

void HeadlessBackend::setAudioEngine(std::unique_ptr<AudioEngine> audio) {
    // A null argument brings back the silent engine, so audio() has an object to return.
    m_audio = audio ? std::move(audio) : std::make_unique<SilentAudioEngine>();
}

}  // namespace eng::headless

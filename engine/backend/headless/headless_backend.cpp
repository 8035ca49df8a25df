// HeadlessBackend: sizes from headers, textures without pixels, queued input.
#include "engine/headless/headless_backend.hpp"

#include "engine/director.hpp"
#include "engine/headless/image_header.hpp"

namespace eng::headless {

HeadlessBackend::HeadlessBackend(Size windowPixels)
    : m_window(windowPixels), m_audio(std::make_unique<SilentAudioEngine>()) {}

bool HeadlessBackend::decodeImage(const std::string& fullPath, ImageData& out) {
    ImageSize size;
    if (!readImageSize(fullPath, size)) return false;
    out.width = size.width;
    out.height = size.height;
    out.pixels.clear();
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
    m_audio = audio ? std::move(audio) : std::make_unique<SilentAudioEngine>();
}

}  // namespace eng::headless

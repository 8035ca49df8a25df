// Music files on demand: in the browser they are fetched from the server
// beside the page the first time a track is asked for (the first download
// then stays small); elsewhere they are always at hand.
#include "sdl_audio_engine.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>

namespace eng {

namespace {

struct Fetch {
    SdlAudioEngine* engine;
    std::string path;
};

} // namespace

bool SdlAudioEngine::musicAtHand(const std::string& path, bool fetch) {
    struct stat st{};
    if (!m_open || path.empty() || ::stat(resolve(path).c_str(), &st) == 0) return true;
    if (fetch && !m_fetching[path]) {
        m_fetching[path] = true;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(resolve(path)).parent_path(), ec);
        // Served under the same relative path as inside the resource root.
        auto* fetch = new Fetch{this, path};
        emscripten_async_wget2(
            path.c_str(), resolve(path).c_str(), "GET", "", fetch,
            [](unsigned, void* arg, const char*) {
                auto* f = static_cast<Fetch*>(arg);
                f->engine->musicArrived(f->path, true);
                delete f;
            },
            [](unsigned, void* arg, int) {
                auto* f = static_cast<Fetch*>(arg);
                f->engine->musicArrived(f->path, false);
                delete f;
            },
            nullptr);
    }
    return false;
}

} // namespace eng

#else

namespace eng {

bool SdlAudioEngine::musicAtHand(const std::string&, bool) { return true; }

} // namespace eng

#endif

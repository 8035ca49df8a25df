// TextureCache: synchronous loads, and background decodes on one worker
// thread whose results become textures on the main thread, in request order.
#include "engine/texture_cache.hpp"

#include "engine/backend.hpp"

namespace eng {

// Keeps textures by path and makes new ones from decoded images. loadAsync puts a Request in
// m_requests and, if the worker must decode it, in m_jobs as well; processCompletions later turns
// finished requests into textures and runs their callbacks, so it has to be called for results to
// arrive. m_mutex guards m_jobs, m_inFlight, m_stopping and the results the worker writes.
// m_textures and m_requests are used without it and must stay on the main thread.
struct TextureCache::Request {
    std::string path;
    std::string fullPath;
    Callback callback;
    Ref<Texture> texture;  // already cached when requested
    ImageData image;       // decoded pixels, until the texture is made
    bool ready = false;    // guarded by m_mutex while a worker may touch it
    bool ok = false;
};

TextureCache::TextureCache(Backend& backend) : m_backend(backend) {}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Jobs not yet started are dropped; a decode under way is finished, since join waits for
        // it.
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

Ref<Texture> TextureCache::getOrLoad(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture* t = find(path)) return Ref<Texture>(t);
    ImageData image;
    if (!m_backend.decodeImage(m_backend.fullPath(path), image)) return nullptr;
    Ref<Texture> tex = m_backend.createTexture(image, path);
    // Only successes are stored, so a failed load is tried again on the next call.
    if (tex) m_textures[path] = tex;
    return tex;
}

void TextureCache::loadAsync(const std::string& path, Callback callback) {
    auto req = std::make_shared<Request>();
    req->path = path;
    req->fullPath = m_backend.fullPath(path);
    req->callback = std::move(callback);
    m_requests.push_back(req);
    // Even a cached texture is answered through processCompletions, so the callback does not run
    // inside loadAsync and keeps its place in the order.
    if (Texture* t = find(path)) {
        req->texture = Ref<Texture>(t);
        req->ready = true;
        return;
    }
    if (path.empty()) {
        req->ready = true;
        return;
    }
    if (!m_backend.supportsBackgroundDecoding()) {
        req->ok = m_backend.decodeImage(req->fullPath, req->image);
        req->ready = true;
        return;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(req);
    }
    m_wake.notify_one();
}

void TextureCache::startWorker() {
    if (!m_worker.joinable()) m_worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<Request> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Counted under the same lock as the pop, so waitForPending cannot find the job
            // neither queued nor in flight.
            ++m_inFlight;
        }
        ImageData image;
        // Decoded without the lock, so the main thread can queue and collect requests meanwhile.
        bool ok = m_backend.decodeImage(job->fullPath, image);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            job->image = std::move(image);
            job->ok = ok;
            job->ready = true;
            --m_inFlight;
        }
        m_done.notify_all();
    }
}

void TextureCache::processCompletions() {
    while (!m_requests.empty()) {
        std::shared_ptr<Request> req = m_requests.front();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!req->ready) return;  // later ones wait: callbacks keep request order
        }
        // Popped before the callback runs, so a nested call does not deliver the same request
        // twice.
        m_requests.pop_front();
        Ref<Texture> tex = req->texture;
        if (!tex) {
            // Another load may have stored this path meanwhile; that texture is reused and these
            // pixels are dropped.
            if (Texture* cached = find(req->path)) {
                tex = Ref<Texture>(cached);
            } else if (req->ok) {
                tex = m_backend.createTexture(req->image, req->path);
                if (tex) m_textures[req->path] = tex;
            }
        }
        req->image = ImageData();
        if (req->callback) req->callback(tex);
    }
}

void TextureCache::waitForPending() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_jobs.empty() && m_inFlight == 0; });
    }
    processCompletions();
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::add(const std::string& key, Ref<Texture> texture) {
    if (!texture) return;
    m_textures[key] = std::move(texture);
}

void TextureCache::remove(const std::string& path) { m_textures.erase(path); }

void TextureCache::removeUnused() {
    // A count of 1 means the map holds the only reference.
    std::erase_if(m_textures, [](const auto& kv) { return kv.second->getReferenceCount() == 1; });
}

void TextureCache::removeAll() { m_textures.clear(); }

}  // namespace eng

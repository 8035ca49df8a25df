#pragma once
// Textures by path (relative to the resource root), loaded at once or in the
// background. The cache holds one handle per texture; sprites hold theirs, so
// removeUnused() never leaves a sprite with a dead texture.
//
// loadAsync decodes off the main thread (when the backend allows) and calls
// back on the main thread, during the director's frame, in the order of the
// requests. A failed load still calls back, with null.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/image_data.hpp"
#include "engine/ref.hpp"
#include "engine/texture.hpp"

namespace eng {

class Backend;

class TextureCache {
public:
    using Callback = std::function<void(Ref<Texture> texture)>;

    explicit TextureCache(Backend& backend);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The cached texture, or loads it now; null when it cannot be loaded.
    [[nodiscard]] Ref<Texture> getOrLoad(const std::string& path);
    [[nodiscard]] Ref<Texture> addImage(const std::string& path) { return getOrLoad(path); }
    void loadAsync(const std::string& path, Callback callback);
    /// Null when not cached.
    Texture* find(const std::string& path) const;
    /// Adds a texture made in code under `key` (replacing what was there).
    void add(const std::string& key, Ref<Texture> texture);
    void remove(const std::string& path);
    /// Drops the textures nothing but the cache holds.
    void removeUnused();
    void removeAll();
    std::size_t size() const { return m_textures.size(); }
    std::size_t pendingCount() const { return m_requests.size(); }

    /// Runs the callbacks of finished loads, in request order (the director calls this each frame).
    void processCompletions();
    /// Blocks until every background decode requested so far has finished (then processes them).
    void waitForPending();

private:
    struct Request;
    void workerLoop();
    void startWorker();

    Backend& m_backend;
    std::unordered_map<std::string, Ref<Texture>> m_textures;
    std::deque<std::shared_ptr<Request>> m_requests;  // in order of request, main thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Request>> m_jobs;  // waiting for the worker
    std::thread m_worker;
    int m_inFlight = 0;  // jobs taken by the worker and not finished
    bool m_stopping = false;
};

}  // namespace eng

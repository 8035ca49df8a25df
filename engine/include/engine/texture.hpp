#pragma once
// A decoded image the backend can draw. Made by Backend::createTexture and
// usually shared through the TextureCache; a backend may subclass it to free
// its GPU object in the destructor.

#include <cstdint>
#include <string>

#include "engine/ref.hpp"
#include "engine/size.hpp"

namespace eng {

class Texture : public RefCounted {
public:
    /// `width`/`height` in pixels; `handle` is the backend's own (0 when it has none).
    Texture(int width, int height, std::string path = {}, std::uintptr_t handle = 0)
        : m_width(width), m_height(height), m_path(std::move(path)), m_handle(handle) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    /// In design units (one pixel is one unit).
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    /// The cache key it was loaded under (empty for textures made in code).
    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    std::uintptr_t getHandle() const { return m_handle; }

protected:
    ~Texture() override = default;
    void setHandle(std::uintptr_t h) { m_handle = h; }

private:
    int m_width;
    int m_height;
    std::string m_path;
    std::uintptr_t m_handle;
};

}  // namespace eng

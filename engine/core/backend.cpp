// Shared parts of Backend: paths under the resource root and the
// stretch-to-fill mapping between window pixels and design units.
#include "engine/backend.hpp"

namespace eng {

std::string Backend::fullPath(const std::string& path) const {
    if (path.empty() || path.front() == '/' || m_resourceRoot.empty()) return path;
    if (m_resourceRoot.back() == '/') return m_resourceRoot + path;
    return m_resourceRoot + "/" + path;
}

Vec2 Backend::viewToDesign(const Vec2& pixels) const {
    Size win = getWindowSizeInPixels();
    if (win.width <= 0 || win.height <= 0) return pixels;
    return {pixels.x * m_designSize.width / win.width,
            (win.height - pixels.y) * m_designSize.height / win.height};
}

Vec2 Backend::designToView(const Vec2& design) const {
    Size win = getWindowSizeInPixels();
    if (m_designSize.width <= 0 || m_designSize.height <= 0) return design;
    return {design.x * win.width / m_designSize.width,
            win.height - design.y * win.height / m_designSize.height};
}

}  // namespace eng

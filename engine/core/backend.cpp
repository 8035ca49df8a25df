// Shared parts of Backend: paths under the resource root and the
// letterboxed mapping between window pixels and design units.
#include "engine/backend.hpp"

namespace eng {

std::string Backend::fullPath(const std::string& path) const {
    if (path.empty() || path.front() == '/' || m_resourceRoot.empty()) return path;
    if (m_resourceRoot.back() == '/') return m_resourceRoot + path;
    return m_resourceRoot + "/" + path;
}

Letterbox Backend::letterbox() const { return fitLetterbox(getWindowSizeInPixels(), m_designSize); }

Rect Backend::visibleDesignRect() const {
    return windowInDesign(letterbox(), getWindowSizeInPixels(), m_designSize);
}

Vec2 Backend::viewToDesign(const Vec2& pixels) const { return windowToDesign(letterbox(), m_designSize, pixels); }

Vec2 Backend::designToView(const Vec2& design) const { return designToWindow(letterbox(), m_designSize, design); }

}  // namespace eng

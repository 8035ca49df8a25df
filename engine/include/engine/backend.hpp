#pragma once
// What a platform gives the engine: drawing, image decoding, textures, input,
// audio, text and the mapping from design units to the window. Passed to the
// Director as an object; never a global.

#include <string>

#include "engine/audio.hpp"
#include "engine/image_data.hpp"
#include "engine/key_code.hpp"
#include "engine/letterbox.hpp"
#include "engine/ref.hpp"
#include "engine/renderer.hpp"
#include "engine/size.hpp"
#include "engine/texture.hpp"
#include "engine/vec2.hpp"
#include "engine/vertex.hpp"

namespace eng {

class Director;
class TextRasterizer;

class Backend {
public:
    virtual ~Backend() = default;

    virtual Renderer& renderer() = 0;

    /// Decodes the image at `fullPath` (already resolved against the resource
    /// root). Must be safe to call from a worker thread. False when the file
    /// is missing or not an image.
    virtual bool decodeImage(const std::string& fullPath, ImageData& out) = 0;
    /// Main thread only. Null when the backend cannot make it.
    virtual Ref<Texture> createTexture(const ImageData& image, const std::string& path) = 0;
    /// Whether TextureCache::loadAsync may decode on a worker thread. When
    /// false it decodes during the request; completions still arrive in a
    /// later frame, so behaviour is the same apart from timing.
    virtual bool supportsBackgroundDecoding() const { return true; }

    /// Delivers queued input through director.handleTouches / handleKeyReleased.
    virtual void pollEvents(Director& director) = 0;

    /// The drawable area in pixels.
    virtual Size getWindowSizeInPixels() const = 0;
    /// Told by the director; a backend maps design units onto its window with it.
    virtual void setDesignResolution(const Size& designSize) { m_designSize = designSize; }
    const Size& getDesignResolution() const { return m_designSize; }
    /// Where the design area lands in the window (aspect kept, centred, bars around).
    Letterbox letterbox() const;
    /// The whole window in design units (the design area plus the bars).
    Rect visibleDesignRect() const;
    /// Window pixels (origin top-left, y down) to design units (origin bottom-left, y up), through letterbox().
    Vec2 viewToDesign(const Vec2& pixels) const;
    Vec2 designToView(const Vec2& design) const;

    virtual AudioEngine& audio() = 0;
    /// Null when the backend cannot render text (labels then only estimate their size).
    virtual TextRasterizer* textRasterizer() { return nullptr; }

    /// The folder that resource paths ("Glacey_res/...") are relative to; empty: the working directory.
    void setResourceRoot(std::string root) { m_resourceRoot = std::move(root); }
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    /// `path` joined to the resource root (absolute paths unchanged).
    std::string fullPath(const std::string& path) const;

    /// Asked by Director::end(); a windowed backend closes its window.
    virtual void requestQuit() {}

private:
    Size m_designSize{648.0f, 1151.0f};
    std::string m_resourceRoot;
};

}  // namespace eng

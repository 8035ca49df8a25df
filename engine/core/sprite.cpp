// Sprite: a texture rectangle drawn as one quad.
#include <utility>

#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"
#include "quad.hpp"

namespace eng {

namespace {
// Holds one SpriteFrame and draws it as a quad. The init overloads lead from path to texture to
// frame and fail when there is no texture, which includes loading by path without a current
// Director; create with no arguments gives a sprite that draws nothing until it gets a texture.
// Setting a frame also sets the content size, inside which draw places the quad before choosing
// its texture coordinates.
Ref<Texture> loadTexture(const std::string& path) {
    Director* d = Director::current();
    return d ? d->getTextureCache().getOrLoad(path) : nullptr;
}
}  // namespace

Ref<Sprite> Sprite::create(const std::string& path) { return createInit<Sprite>(path, Rect()); }
Ref<Sprite> Sprite::create(const std::string& path, const Rect& rect) { return createInit<Sprite>(path, rect); }
Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture, const Rect& rect) {
    return createInit<Sprite>(std::move(texture), rect);
}
Ref<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) { return createInit<Sprite>(frame); }
Ref<Sprite> Sprite::create() { return createInit<Sprite>(); }

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& path, const Rect& rect) {
    Ref<Texture> tex = loadTexture(path);
    if (!tex) return false;
    return init(std::move(tex), rect);
}

bool Sprite::init(Ref<Texture> texture, const Rect& rect) {
    if (!texture) return false;
    return init(SpriteFrame::create(std::move(texture), rect));
}

bool Sprite::init(const SpriteFrame& frame) {
    if (!frame.texture) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Ref<Texture> texture) {
    if (!texture) {
        // The content size is left as it was; draw does nothing without a texture.
        m_frame = SpriteFrame();
        return;
    }
    setSpriteFrame(SpriteFrame::create(std::move(texture)));
}

void Sprite::setTexture(const std::string& path) {
    // If the load fails, the current texture stays.
    if (Ref<Texture> tex = loadTexture(path)) setTexture(std::move(tex));
}

void Sprite::setTextureRect(const Rect& rect) {
    // Keeps the texture but drops the rotation and trimming of the former frame, which do not
    // describe the new rectangle.
    m_frame.rect = rect;
    m_frame.rotated = false;
    m_frame.offset = Vec2();
    m_frame.originalSize = rect.size;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    m_frame = frame;
    setContentSize(frame.getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame& frame) const {
    return frame.texture == m_frame.texture && frame.rect == m_frame.rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    const Texture* tex = m_frame.texture.get();
    if (!tex || tint.a == 0) return;
    const Rect& r = m_frame.rect;
    const float tw = float(tex->getWidth()), th = float(tex->getHeight());
    if (tw <= 0 || th <= 0 || r.size.width <= 0 || r.size.height <= 0) return;

    // Where the (possibly trimmed) rectangle sits inside the content size.
    const Size orig = m_frame.getOriginalSize();
    // Centred, then moved by the offset: an original width of 100, a trimmed width of 40 and an
    // offset of 10 give x = 30 + 10 = 40.
    Rect quad(Vec2((orig.width - r.size.width) * 0.5f + m_frame.offset.x,
                   (orig.height - r.size.height) * 0.5f + m_frame.offset.y),
              r.size);
    // Mirrors within the content size, not within the quad, so trimmed margins swap sides: a quad
    // from 40 to 80 in a width of 100 moves to 100 - 80 = 20.
    if (m_flipX) quad.origin.x = orig.width - quad.getMaxX();
    if (m_flipY) quad.origin.y = orig.height - quad.getMaxY();

    core_draw::QuadUV uv;
    if (!m_frame.rotated) {
        float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
        float vTop = r.getMinY() / th, vBottom = r.getMaxY() / th;
        if (m_flipX) std::swap(u0, u1);
        if (m_flipY) std::swap(vTop, vBottom);
        uv.bottomLeft = {u0, vBottom};
        uv.bottomRight = {u1, vBottom};
        uv.topLeft = {u0, vTop};
        uv.topRight = {u1, vTop};
    } else {
        // Stored turned 90° clockwise: the atlas region is rect.height wide.
        float left = r.getMinX() / tw, right = (r.getMinX() + r.size.height) / tw;
        float top = r.getMinY() / th, bottom = (r.getMinY() + r.size.width) / th;
        // Undoes the clockwise turn: the picture's top left is found at the region's top right,
        // and the other corners follow around.
        uv.topLeft = {right, top};
        uv.topRight = {right, bottom};
        uv.bottomLeft = {left, top};
        uv.bottomRight = {left, bottom};
        // The swaps act on the corners of the upright picture, so a flip looks the same for
        // rotated and plain frames.
        if (m_flipX) {
            std::swap(uv.topLeft, uv.topRight);
            std::swap(uv.bottomLeft, uv.bottomRight);
        }
        if (m_flipY) {
            std::swap(uv.topLeft, uv.bottomLeft);
            std::swap(uv.topRight, uv.bottomRight);
        }
    }
    core_draw::drawQuad(renderer, toWorld, quad, uv, tint, tex, m_blend);
}

}  // namespace eng

#pragma once
// A node that draws a texture, the whole of it or a rectangle; an empty sprite
// draws only its children. Anchor point (0.5, 0.5).

#include <string>

#include "engine/node.hpp"
#include "engine/sprite_frame.hpp"
#include "engine/texture.hpp"

namespace eng {

class Sprite : public Node {
public:
    /// `path` is relative to the resource root; null when the image cannot be loaded.
    static Ref<Sprite> create(const std::string& path);
    static Ref<Sprite> create(const std::string& path, const Rect& rect);
    /// An empty rect means the whole texture.
    static Ref<Sprite> createWithTexture(Ref<Texture> texture, const Rect& rect = {});
    static Ref<Sprite> createWithSpriteFrame(const SpriteFrame& frame);
    static Ref<Sprite> create();

    bool init() override;
    bool init(const std::string& path, const Rect& rect);
    bool init(Ref<Texture> texture, const Rect& rect);
    bool init(const SpriteFrame& frame);

    /// Shows the whole of `texture` (null: draws nothing) and resizes to it.
    void setTexture(Ref<Texture> texture);
    /// Loads through the texture cache; keeps the old texture when it fails.
    void setTexture(const std::string& path);
    Texture* getTexture() const { return m_frame.texture.get(); }
    /// Pixels of the texture, origin top-left; also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_frame.rect; }
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& getSpriteFrame() const { return m_frame; }
    bool isFrameDisplayed(const SpriteFrame& frame) const;

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~Sprite() override = default;

private:
    SpriteFrame m_frame;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace eng

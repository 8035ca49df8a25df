// SpriteFrame construction.
#include "engine/sprite_frame.hpp"

namespace eng {

// Builds a frame from a texture and a rectangle; if neither side of the rectangle is positive, the
// whole texture is used.
SpriteFrame SpriteFrame::create(Ref<Texture> texture, Rect rect) {
    SpriteFrame f;
    if (texture && rect.size.width <= 0 && rect.size.height <= 0)
        rect = Rect(0, 0, float(texture->getWidth()), float(texture->getHeight()));
    f.texture = std::move(texture);
    f.rect = rect;
    f.originalSize = rect.size;
    return f;
}

}  // namespace eng

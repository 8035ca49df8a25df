#pragma once
// A rectangle of a texture, as drawn by a Sprite: possibly trimmed (offset and
// original size) and possibly stored rotated 90° clockwise in the atlas.

#include "engine/rect.hpp"
#include "engine/ref.hpp"
#include "engine/texture.hpp"

namespace eng {

struct SpriteFrame {
    Ref<Texture> texture;
    /// Pixels, origin at the image's top-left; width/height as displayed (before rotation).
    Rect rect;
    bool rotated = false;
    /// Centre of the trimmed rectangle relative to the centre of the original, y up.
    Vec2 offset;
    /// The untrimmed size; zero means rect.size.
    Size originalSize;

    /// The whole texture when `rect` is empty.
    static SpriteFrame create(Ref<Texture> texture, Rect rect = {});
    bool isValid() const { return bool(texture); }
    Size getOriginalSize() const {
        return (originalSize.width > 0 || originalSize.height > 0) ? originalSize : rect.size;
    }
};

}  // namespace eng

// Node builders of the game screen.

#include "game/game_ui.hpp"

#include "app/game_constants.hpp"
#include "app/resource_path.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/label_atlas.hpp"
#include "engine/sprite.hpp"
#include "engine/texture_cache.hpp"

namespace game_ui {

namespace {
// Builds the screen's sprites, labels and frame lists, taking pictures from the director's texture
// cache. sprite, setTexture and sheetAnimation all load through texture(), which yields null when
// there is no current director, and each of them handles that null itself.
eng::Ref<eng::Texture> texture(const std::string& path) {
    eng::Director* d = eng::Director::current();
    return d ? d->getTextureCache().getOrLoad(getResPath(path)) : nullptr;
}
}  // namespace

eng::Ref<eng::Sprite> sprite(const std::string& path) {
    if (auto t = texture(path)) return eng::Sprite::createWithTexture(t);
    return eng::Sprite::create();
}

bool setTexture(eng::Sprite* target, const std::string& path) {
    auto t = texture(path);
    if (!target || !t) return false;
    target->setTexture(t);
    return true;
}

eng::Ref<eng::Label> outlinedLabel(const std::string& text, float size, int outlineWidth, const eng::Color4B& outline) {
    auto label = eng::Label::createWithTTF(text, FONT_PATH1, size);
    // If the font cannot be loaded, a plain label takes its place, so callers may use the result
    // without a check; it does not carry `text`.
    if (!label) label = eng::Label::create();
    if (outlineWidth > 0) label->enableOutline(outline, outlineWidth);
    return label;
}

eng::Ref<eng::LabelAtlas> digitLabel(const std::string& text) {
    auto label = eng::LabelAtlas::create(text, getResPath("Glacey_res/fonts/score_white_black.png"), 32, 45, '0');
    if (label) label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return label;
}

eng::Animation sheetAnimation(const std::string& path, int w, int h, int perRow, int count, float secondsPerFrame) {
    eng::Animation a;
    a.delayPerUnit = secondsPerFrame;
    auto t = texture(path);
    // An animation without frames comes back here, with its delay set; the perRow test also
    // prevents a division by zero below.
    if (!t || perRow < 1) return a;
    // Column is k % perRow, row is k / perRow: with 4 per row, frame 5 starts at (w, h).
    for (int k = 0; k < count; ++k)
        a.frames.push_back(eng::SpriteFrame::create(
            t, eng::Rect(static_cast<float>((k % perRow) * w), static_cast<float>((k / perRow) * h),
                         static_cast<float>(w), static_cast<float>(h))));
    return a;
}

}  // namespace game_ui

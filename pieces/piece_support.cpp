// Helpers shared by the pieces and the board: catalogue look-ups, pictures,
// labels, effects and sounds that stay silent without their owners.

#include "pieces/piece_support.hpp"

#include "app/game_app.hpp"
#include "app/game_constants.hpp"
#include "app/helpers.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "effects/animation_manager.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture_cache.hpp"

namespace pieces {

eng::Ref<eng::Texture> loadTexture(const std::string& path) {
    eng::Director* director = eng::Director::current();
    // An unknown type also ends here, since imageOf returns an empty path for it. Callers have to
    // be ready for null.
    if (!director || path.empty()) return nullptr;
    return director->getTextureCache().getOrLoad(getResPath(path));
}

eng::Ref<eng::Sprite> spriteOrEmpty(const std::string& path) {
    auto texture = loadTexture(path);
    auto s = texture ? eng::Sprite::createWithTexture(texture) : eng::Sprite::create();
    // Callers such as CandyLockGroup::addLockBack use the sprite without a null check, so a failed
    // creation also falls back to an empty one.
    return s ? s : eng::Sprite::create();
}

eng::Ref<eng::Sprite> spriteOrEmpty(const std::string& path, const eng::Rect& rect) {
    auto texture = loadTexture(path);
    auto s = texture ? eng::Sprite::createWithTexture(texture, rect) : eng::Sprite::create();
    return s ? s : eng::Sprite::create();
}

eng::Ref<eng::Sprite> specialBand(int variant) {
    // Variant 2 takes the lower tile of the sheet; the other two share the upper one and differ by
    // the quarter turn. Doubling the 64-unit tile fills a 128-unit piece.
    auto band = spriteOrEmpty("Glacey_res/pic/effect/jewel_effect.png", eng::Rect(0, variant == 2 ? 64 : 0, 64, 64));
    band->setPosition(eng::Vec2(64, 64));
    band->setScale(2);
    if (variant != 0) band->setRotation(90);
    return band;
}

void setSmallTexture(eng::Sprite* sprite, int type) {
    if (!sprite) return;
    // Mask types share one small picture whatever their own image is. If neither the small nor the
    // normal picture loads, the sprite keeps the texture it has.
    const std::string image = kindOf(type) == KIND_MASK ? "Glacey_res/pic/jewels_common/block_mask_trapped1_s.png"
                                                        : smallImagePath(imageOf(type));
    auto texture = loadTexture(image);
    if (!texture) texture = loadTexture(imageOf(type));
    if (texture) sprite->setTexture(texture);
}

void setFrameLoop(eng::Sprite* sprite, int frames, int size, int y, float secondsPerFrame) {
    if (!sprite || !sprite->getTexture() || frames <= 0) return;
    auto frameAt = [sprite, size, y](int k) {
        // Captures k by value, as the action runs long after the loop that built it. Frame 2 of
        // size 64 starts at x = 128.
        return eng::CallFunc::create([sprite, size, y, k] {
            sprite->setTextureRect(eng::Rect(static_cast<float>(k * size), static_cast<float>(y),
                                             static_cast<float>(size), static_cast<float>(size)));
        });
    };
    std::vector<eng::Ref<eng::FiniteTimeAction>> steps;
    // Each frame is set and then held, so 4 frames at 0.1 s make a loop of 0.4 s, with the last
    // frame shown as long as the others.
    for (int k = 0; k < frames; ++k) {
        steps.push_back(frameAt(k));
        steps.push_back(eng::DelayTime::create(secondsPerFrame));
    }
    // Shows the first frame at once; otherwise the whole sheet could be visible until the action's
    // first step.
    sprite->setTextureRect(eng::Rect(0, static_cast<float>(y), static_cast<float>(size), static_cast<float>(size)));
    auto loop = eng::RepeatForever::create(eng::Sequence::create(steps));
    loop->markCosmetic();  // the frames only pick texture rectangles
    sprite->runAction(loop);
}

eng::Ref<eng::Label> makeLabel(const std::string& text, float size) {
    return eng::Label::createWithTTF(text, FONT_PATH1, size);
}

void setLabelText(eng::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

void playEffect(int id, float time) {
    // The range is checked before the cast, so an id outside the list is ignored instead of
    // becoming an invalid enum value.
    if (g_App && id >= 0 && id < EFF_COUNT) g_App->playEff(static_cast<_EFFECT_ID>(id), time);
}

void runDestroyAnim(int type, eng::Vec2 position) {
    if (g_AnimManager) g_AnimManager->runCandyDestroyAnim(type, position);
}

void runCreateAnim(eng::Vec2 position) {
    if (g_AnimManager) g_AnimManager->runCandyCreateAnim(position);
}

void runCustAnimation(int type, eng::Vec2 position) {
    if (g_AnimManager && type >= 0 && type < ANIMATION_TYPE_COUNT)
        g_AnimManager->runCustAnimation(static_cast<ANIMATION_TYPE>(type), position);
}

void runAnimRow(eng::Vec2 centre, eng::Vec2 end1, eng::Vec2 end2) {
    if (g_AnimManager) g_AnimManager->runAnimRow(centre, end1, end2);
}

int levelType() { return GameBoard::g_this ? GameBoard::g_this->m_nLevelType : 0; }

float watchAngleDeg(eng::Vec2 from, eng::Vec2 to) { return watchAngle(from, to); }

}  // namespace pieces

// AnimationSprite: builds part sprites from a sheet file and steps through
// the frames of an animation file on a timer.
#include "effects/animation_sprite.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "effects/effects_links.hpp"
#include "effects/my_xml_delegator.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"

namespace {
// Poses child sprites frame by frame from two dictionaries, one describing the parts and one the
// frames. setInitInfo has to run before runCustomAction, which picks the animation and puts onTick
// on a timer. A tick poses the parts or, while nothing is drawn, only counts itself; catchUpLooks
// then replays the counted frames before a draw, a part lookup or a new play. After the last round
// finishPlay stops the timer and leaves the callback and the hiding to an action.
const char* const kTickKey = "AnimationSprite::onTick";
}

// If init fails the object is dropped and an empty reference returned, so callers must test the
// result.
eng::Ref<AnimationSprite> AnimationSprite::create() {
    eng::Ref<AnimationSprite> s(new AnimationSprite());
    return s->init() ? s : eng::Ref<AnimationSprite>();
}

bool AnimationSprite::init() {
    if (!eng::Sprite::init()) return false;
    m_dicParts.clear();
    return true;
}

void AnimationSprite::setInitInfo(const std::string& folder, const std::string& sheetFile,
                                  const std::string& animFile) {
    m_strFolder = folder + "/";
    m_strSheet = sheetFile;
    m_strAnim = animFile;
    for (auto& [name, part] : m_dicParts) part->removeFromParent();
    m_dicParts.clear();
    m_baseScales.clear();

    auto sheet = MyXMLDelegator::getData(effects_link::resPath(m_strFolder + m_strSheet).c_str());
    for (const auto& entry : sheet->entries()) {
        const XmlDict* tex = entry.dict.get();
        if (!tex) continue;
        const std::string image = m_strFolder + tex->text("path");
        auto sprite = eng::Sprite::create(effects_link::resPath(image));
        if (!sprite) {
            // The sheet's images are application data; a missing one drops the part.
            std::fprintf(stderr, "glacey: %s%s: cannot load part image %s\n", m_strFolder.c_str(),
                         m_strSheet.c_str(), image.c_str());
            continue;
        }
        const eng::Size img = sprite->getContentSize();
        // Replaces a zero size so that the divisions below stay finite.
        const float w = img.width > 0 ? img.width : 1.0f;
        const float h = img.height > 0 ? img.height : 1.0f;
        // A part listed as 64 wide with an image of 128 gets a base scale of 0.5. applyFrame
        // multiplies the frame's own scale by it.
        const eng::Vec2 base(xmlFloat(tex->text("width")) / w, xmlFloat(tex->text("height")) / h);
        sprite->setScaleX(base.x);
        sprite->setScaleY(base.y);
        addChild(sprite, xmlInt(tex->text("zIndex")));
        // The file measures the pivot from the top, while anchors are fractions from the bottom:
        // 16 down in an image 64 high becomes 0.75.
        sprite->setAnchorPoint(eng::Vec2(xmlFloat(tex->text("registrationPointX")) / w,
                                         1.0f - xmlFloat(tex->text("registrationPointY")) / h));
        m_baseScales[entry.key] = base;
        m_dicParts[entry.key] = sprite;
    }
    m_dicAnims = MyXMLDelegator::getData(effects_link::resPath(m_strFolder + m_strAnim).c_str());
}

eng::Sprite* AnimationSprite::getPart(const std::string& name) const {
    catchUpLooks();
    auto it = m_dicParts.find(name);
    return it == m_dicParts.end() ? nullptr : it->second.get();
}

void AnimationSprite::runCustomAction(const std::string&, bool loop, DoneCallback callback, float secondsPerFrame,
                                      bool hideOnEnd, int repeats) {
    // Has to come first: the counted ticks belong to the old animation and frame number, and both
    // change below.
    catchUpLooks();
    m_nRepeat = repeats;
    m_bHideOnEnd = hideOnEnd;
    unscheduleAllCallbacks();
    m_bPlaying = false;

    m_dicCurAnim = nullptr;
    if (m_dicAnims) {
        for (const auto& entry : m_dicAnims->entries()) {
            if (entry.dict) {
                m_dicCurAnim = entry.dict.get();
                break;
            }
        }
    }
    // With no animation to play, the callback is neither stored nor called.
    if (!m_dicCurAnim) return;

    m_pfnDone = std::move(callback);
    m_bLoop = loop;
    m_nFrameCount = xmlInt(m_dicCurAnim->text("frameCount"));
    m_nFrame = 0;
    m_bPlaying = true;
    onTick(0);
    // A play of one frame can already have ended in the tick above, and a timer started then would
    // keep running after it.
    if (m_bPlaying) schedule([this](float dt) { onTick(dt); }, secondsPerFrame, kTickKey);
}

void AnimationSprite::applyFrame(eng::Sprite* sprite, eng::Vec2 base, const XmlDict* frame) {
    // A part without an entry for this frame is hidden. Missing scales fall back to the base, but
    // a missing position, alpha or rotation keeps its earlier value, which is why frames have to
    // be applied in order.
    sprite->setVisible(frame != nullptr);
    if (!frame) return;
    if (const auto& x = frame->text("x"); !x.empty()) sprite->setPositionX(xmlFloat(x));
    // The files' y axis points down from a 100-unit box.
    if (const auto& y = frame->text("y"); !y.empty()) sprite->setPositionY(100.0f - xmlFloat(y));
    const auto& sx = frame->text("scaleX");
    const auto& sy = frame->text("scaleY");
    sprite->setScaleX(sx.empty() ? base.x : xmlFloat(sx) * base.x);
    sprite->setScaleY(sy.empty() ? base.y : xmlFloat(sy) * base.y);
    if (const auto& a = frame->text("alpha"); !a.empty()) {
        // Low 8 bits of the integer value, as the files expect (1.0 -> 255).
        sprite->setOpacity(static_cast<uint8_t>(static_cast<int64_t>(xmlFloat(a) * 255.0f) & 0xFF));
    }
    if (const auto& r = frame->text("rotation"); !r.empty()) sprite->setRotation(xmlFloat(r));
}

void AnimationSprite::applyLooks(int frame) const {
    const std::string frameKey = std::to_string(frame);
    for (const auto& entry : m_dicCurAnim->entries()) {
        if (!entry.dict) continue;  // "name", "frameCount"
        const std::string& partName = entry.dict->text("name");
        auto it = m_dicParts.find(partName);
        if (it == m_dicParts.end()) continue;
        auto scale = m_baseScales.find(partName);
        applyFrame(it->second.get(), scale == m_baseScales.end() ? eng::Vec2() : scale->second,
                   entry.dict->dict(frameKey));
    }
}

void AnimationSprite::catchUpLooks() const {
    if (m_nUnappliedTicks == 0 || !m_dicCurAnim) {
        m_nUnappliedTicks = 0;
        return;
    }
    // The ticks showed the frames just before the current one, in a cycle of
    // the frame count; a part keeps what the last frame that sets it set.
    const int count = std::max(1, m_nFrameCount);
    // One round is enough, as older frames would be overwritten. With count 10, m_nFrame 2 and 4
    // ticks, the loop applies frames 8, 9, 0 and 1; adding count keeps the negative remainders in
    // range.
    const int ticks = std::min(m_nUnappliedTicks, count);
    m_nUnappliedTicks = 0;
    for (int k = ticks; k >= 1; --k) applyLooks(((m_nFrame - k) % count + count) % count);
}

void AnimationSprite::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
                            const eng::Color4B& inherited) {
    catchUpLooks();
    eng::Sprite::visit(renderer, parentToWorld, inherited);
}

void AnimationSprite::onTick(float) {
    if (!m_dicCurAnim) return;
    const eng::Director* director = eng::Director::current();
    if (director && !director->isDrawing()) {
        ++m_nUnappliedTicks;
    } else {
        catchUpLooks();
        applyLooks(m_nFrame);
    }

    if (++m_nFrame < m_nFrameCount) return;
    m_nFrame = 0;
    if (m_bLoop) return;
    // Reached at the end of a round. With repeats 3 the tests see 3, 2 and 1, so the third round
    // is the last; 0 or 1 gives a single round.
    if (m_nRepeat-- >= 2) return;
    finishPlay();
}

void AnimationSprite::finishPlay() {
    unscheduleAllCallbacks();
    m_bPlaying = false;
    // Run from the action manager rather than from inside the timer callback.
    DoneCallback done = m_pfnDone;
    // The action holds its own copy of the callback, so a callback that starts a new play can
    // replace m_pfnDone while it runs.
    runAction(eng::CallFunc::create([this, done]() {
        if (done) done(this);
        onEnd();
    }));
}

void AnimationSprite::onEnd() {
    // Without the flag the parts stay visible in their last pose.
    if (!m_bHideOnEnd) return;
    unscheduleAllCallbacks();
    setVisible(false);
}

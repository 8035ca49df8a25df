/*
 * Plays animations on numbered tracks and draws the posed skeleton as textured quads. update()
 * advances track times, reports finished passes to the listener and starts queued animations, but
 * only marks the pose as stale. The pose is computed on demand by drawing or by a bone query, so
 * several changes in a frame cost one computation. Bones start from their set-up pose, receive the
 * track timelines and are then chained to their parents. Animation pointers refer into the shared
 * skeleton data, which the node holds on to.
 */
#include "engine/skeleton_animation.hpp"

#include "quad.hpp"
#include "resource_file.hpp"

namespace eng {

// The leftmost transform applies first: scale, then rotation, then translation. With scale 2, no
// rotation and translation (10, 0), the point (3, 0) lands on (16, 0).
AffineTransform boneTransformToAffine(const BoneTransform& t) {
    return AffineTransform::scale(t.scaleX, t.scaleY)
        .concat(AffineTransform::rotation(t.rotation))
        .concat(AffineTransform::translation(t.x, t.y));
}

Ref<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& jsonPath, const std::string& atlasPath,
                                                         float scale) {
    auto data = loadSkeletonData(jsonPath, atlasPath);
    if (!data) return nullptr;
    return createWithData(std::move(data), scale);
}

Ref<SkeletonAnimation> SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data, float scale) {
    Ref<SkeletonAnimation> s(new SkeletonAnimation());
    if (!s->init(std::move(data), scale)) return nullptr;
    return s;
}

// Null data makes this fail, and createWithData() then returns null.
bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data, float scale) {
    if (!Node::init() || !data) return false;
    m_data = std::move(data);
    m_scale = scale;
    setCascadeOpacityEnabled(true);
    for (const auto& region : m_data->atlas.regions)
        if (!m_pages.count(region.page)) m_pages[region.page] = detail::loadTexture(region.page);
    m_poseDirty = true;
    scheduleUpdate();
    return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* a = m_data->findAnimation(name);
    if (!a) {
        detail::logResourceError("skeleton: no animation \"" + name + "\"");
        return false;
    }
    Track& t = m_tracks[track];
    // The count survives the reset below and is raised, so update() can tell when a listener has
    // replaced the animation it was reporting.
    const unsigned generation = t.generation + 1;
    // Resetting also drops the animations queued on this track.
    t = Track();
    t.animation = a;
    t.loop = loop;
    t.generation = generation;
    m_trackOrder.reserve(m_tracks.size());  // update() lists the tracks without allocating
    m_poseDirty = true;
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* a = m_data->findAnimation(name);
    if (!a) {
        detail::logResourceError("skeleton: no animation \"" + name + "\"");
        return false;
    }
    Track& t = m_tracks[track];
    // With nothing on the track the animation starts at once and the delay is not used.
    if (!t.animation) return setAnimation(track, name, loop);
    t.queue.push_back({a, loop, delay});
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    m_tracks.erase(track);
    m_poseDirty = true;
}

void SkeletonAnimation::clearTracks() {
    m_tracks.clear();
    m_poseDirty = true;
}

std::string SkeletonAnimation::getCurrentAnimation(int track) const {
    auto it = m_tracks.find(track);
    return it != m_tracks.end() && it->second.animation ? it->second.animation->name : std::string();
}

float SkeletonAnimation::getTrackTime(int track) const {
    auto it = m_tracks.find(track);
    return it != m_tracks.end() ? it->second.time : 0.0f;
}

void SkeletonAnimation::update(float dt) {
    if (dt <= 0) return;
    Ref<SkeletonAnimation> keep(this); // listeners may remove the node
    std::vector<int>& indices = m_trackOrder;
    indices.clear();
    for (auto& [index, track] : m_tracks) indices.push_back(index);
    for (int index : indices) {
        // Looked up afresh, because a listener called for an earlier track may have cleared this
        // one.
        auto it = m_tracks.find(index);
        if (it == m_tracks.end() || !it->second.animation) continue;
        Track& t = it->second;
        t.time += dt * m_timeScale;
        const float duration = t.animation->duration;
        // A looping pass that lets a queued animation in.
        if (!t.queue.empty() && t.loop && t.queue.front().delay > 0 && t.time >= t.queue.front().delay) {
            Queued q = t.queue.front();
            t.queue.erase(t.queue.begin());
            t.animation = q.animation;
            t.loop = q.loop;
            t.time = 0;
            t.loops = 0;
            t.completed = false;
            continue;
        }
        if (t.completed || t.time < duration) continue;
        // The name lives in the skeleton data, which the node keeps: no copy (a
        // looping idle animation ends a pass in frames that allocate nothing).
        const std::string& name = t.animation->name;
        const unsigned generation = t.generation;
        int passes = 1;
        // A long frame can finish several passes: time 1.2 with duration 0.5 gives 2 passes and
        // leaves 0.2. A loop of zero length takes the other branch and completes once, which
        // avoids dividing by zero.
        if (t.loop && duration > 0) {
            passes = int(t.time / duration);
            t.time -= float(passes) * duration;
        } else {
            t.time = duration;
            t.completed = true;
        }
        for (int p = 0; p < passes; ++p) {
            // Counted before the call, so the first finished pass is reported as 1.
            const int loops = ++t.loops;
            if (m_listener) m_listener(index, name, loops);
            // The listener may have erased the track, so the earlier iterator and reference cannot
            // be relied on after the call.
            it = m_tracks.find(index);
            if (it == m_tracks.end() || it->second.generation != generation) break; // the listener changed the track
        }
        if (it == m_tracks.end() || it->second.generation != generation) continue;
        Track& same = it->second;
        // A finished non-looping animation hands over whatever the delay; a looping one does so
        // here only for a delay of 0 or less. The new animation starts at 0, without the time left
        // over from this frame.
        if (!same.queue.empty() && (same.completed || same.queue.front().delay <= 0)) {
            Queued q = same.queue.front();
            same.queue.erase(same.queue.begin());
            same.animation = q.animation;
            same.loop = q.loop;
            same.time = 0;
            same.loops = 0;
            same.completed = false;
        }
    }
    m_poseDirty = true;
}

// Everything is rebuilt from the set-up pose, so nothing from an earlier animation lingers. Where
// tracks set the same attachment, the one visited later wins.
void SkeletonAnimation::computePose() const {
    const auto& bones = m_data->bones;
    m_local.assign(bones.size(), BoneTransform());
    for (size_t i = 0; i < bones.size(); ++i) m_local[i] = bones[i].setup;
    m_attachments.resize(m_data->slots.size());
    for (size_t s = 0; s < m_data->slots.size(); ++s) m_attachments[s] = m_data->slots[s].attachment;
    for (const auto& [index, t] : m_tracks) {
        if (!t.animation) continue;
        for (const auto& [bone, timeline] : t.animation->bones) applyTimeline(bones[size_t(bone)], timeline, t.time, m_local[size_t(bone)]);
        for (const auto& [slot, keys] : t.animation->slots) {
            for (const auto& k : keys)
                if (k.time <= t.time) m_attachments[size_t(slot)] = k.attachment;
        }
    }
    m_world.resize(bones.size());
    const AffineTransform root = AffineTransform::scale(m_scale, m_scale);
    for (size_t i = 0; i < bones.size(); ++i) {
        // Reads a world transform written earlier in this loop, so a parent must have a lower
        // index than its child. Bones without a parent take the node's scale.
        const AffineTransform parent = bones[i].parent >= 0 ? m_world[size_t(bones[i].parent)] : root;
        m_world[i] = boneTransformToAffine(m_local[i]).concat(parent);
    }
}

void SkeletonAnimation::ensurePose() const {
    if (!m_poseDirty) return;
    m_poseDirty = false;
    computePose();
}

// Relative to the parent bone; an unknown name gives a default transform.
BoneTransform SkeletonAnimation::getBonePose(const std::string& bone) const {
    ensurePose();
    const int i = m_data->findBone(bone);
    return i >= 0 ? m_local[size_t(i)] : BoneTransform();
}

// Includes the parent bones and the skeleton's scale, but not the node's own transform.
AffineTransform SkeletonAnimation::getBoneToNodeTransform(const std::string& bone) const {
    ensurePose();
    const int i = m_data->findBone(bone);
    return i >= 0 ? m_world[size_t(i)] : AffineTransform::IDENTITY;
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    ensurePose();
    // Slots are drawn in list order, so later ones cover earlier ones. An empty attachment hides a
    // slot, and a missing region or page skips it without an error.
    for (size_t s = 0; s < m_data->slots.size(); ++s) {
        const SlotData& slot = m_data->slots[s];
        if (m_attachments[s].empty()) continue;
        const AtlasRegion* region = m_data->atlas.find(m_attachments[s]);
        if (!region) continue;
        auto page = m_pages.find(region->page);
        if (page == m_pages.end() || !page->second) continue;
        // From the inside out: the slot's offset, its bone, then the node's place in the world.
        const AffineTransform t = boneTransformToAffine(slot.offset).concat(m_world[size_t(slot.bone)]).concat(toWorld);
        const float w = float(region->width), h = float(region->height);
        const Color4B colour = detail::modulate(Color4B(slot.color[0], slot.color[1], slot.color[2], slot.color[3]), tint);
        // The local rectangle is centred on the origin, so the picture rotates and scales about
        // its middle.
        detail::drawQuad(renderer, page->second.get(), Rect(float(region->x), float(region->y), w, h),
                         Rect(-w / 2, -h / 2, w, h), t, colour, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}

} // namespace eng

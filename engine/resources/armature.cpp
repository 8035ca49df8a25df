/*
 * Plays movements on a bone hierarchy and draws a textured quad for each bone that has an image.
 * init looks up the data, loads the images and fixes the draw order; each update then advances the
 * clock and recomputes the pose that draw reads. ArmatureAnimation holds the clock and current
 * movement, and has its owner recompute the pose on play and stop. init must succeed first,
 * because the other methods read through m_data.
 */
#include "engine/armature.hpp"

#include "engine/skeleton_animation.hpp"
#include "quad.hpp"
#include "resource_file.hpp"

#include <algorithm>
#include <numeric>

namespace eng {

// --- ArmatureAnimation ------------------------------------------------------

bool ArmatureAnimation::play(const std::string& movement, int loop) {
    const AnimationData* m = m_owner.m_data->findMovement(movement);
    if (!m) {
        detail::logResourceError("armature \"" + m_owner.m_data->name + "\": no movement \"" + movement + "\"");
        return false;
    }
    m_movement = m;
    // Negative takes the movement's own setting, 0 plays once, positive repeats.
    m_loop = loop < 0 ? m->loop : loop > 0;
    m_done = false;
    m_paused = false;
    m_time = 0;
    // Lets advance notice that a callback restarted or stopped playback, so it drops its remaining
    // LoopComplete calls.
    ++m_generation;
    m_owner.computePose();
    // Keeps the armature alive if the callback releases the last other reference.
    Ref<Armature> keep(&m_owner);
    if (m_callback) m_callback(&m_owner, MovementEventType::Start, m->name);
    return true;
}

void ArmatureAnimation::stop() {
    m_movement = nullptr;
    m_done = false;
    m_time = 0;
    ++m_generation;
    m_owner.computePose();
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return m_movement ? m_movement->name : none;
}

void ArmatureAnimation::advance(float dt) {
    if (!m_movement || m_done || m_paused || dt <= 0) return;
    m_time += dt * m_speed;
    const float duration = m_movement->duration;
    if (m_time < duration) return;
    // Copied because a callback may change m_movement through play or stop.
    const std::string name = m_movement->name;
    const unsigned generation = m_generation;
    if (m_loop && duration > 0) {
        // One long step can pass the end several times: with duration 1 and m_time 2.5, passes is
        // 2, m_time becomes 0.5 and LoopComplete fires twice.
        int passes = int(m_time / duration);
        m_time -= float(passes) * duration;
        for (int p = 0; p < passes && m_generation == generation; ++p)
            if (m_callback) m_callback(&m_owner, MovementEventType::LoopComplete, name);
    } else {
        // Holding the time at the end keeps the final pose. A looping movement of zero duration
        // also lands here, which avoids dividing by zero.
        m_time = duration;
        m_done = true;
        if (m_callback) m_callback(&m_owner, MovementEventType::Complete, name);
    }
}

// --- Armature ---------------------------------------------------------------

Ref<Armature> Armature::create(const std::string& name) {
    Ref<Armature> a(new Armature());
    if (!a->init(name)) return nullptr;
    return a;
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    m_data = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!m_data) {
        detail::logResourceError("armature \"" + name + "\" is not registered");
        return false;
    }
    setCascadeOpacityEnabled(true);
    // Bones without an image get a null entry, so m_images shares its indexes with the bone list.
    for (const auto& bone : m_data->bones) m_images.push_back(bone.image.empty() ? Ref<Texture>() : detail::loadTexture(bone.image));
    m_drawOrder.resize(m_data->bones.size());
    std::iota(m_drawOrder.begin(), m_drawOrder.end(), size_t(0));
    // Stable, so bones with equal z keep their data order: z values 1, 0, 1 draw bones 1, 0, 2.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(),
                     [&](size_t a, size_t b) { return m_data->bones[a].z < m_data->bones[b].z; });
    computePose();
    scheduleUpdate();
    return true;
}

void Armature::computePose() {
    const auto& bones = m_data->bones;
    const AnimationData* m = m_animation.m_movement;
    m_local.resize(bones.size());
    m_world.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneTimeline* timeline = nullptr;
        if (m)
            if (auto it = m->bones.find(int(i)); it != m->bones.end()) timeline = &it->second;
        m_local[i] = sampleBone(bones[i], timeline, m_animation.m_time);
        // Reads the parent's result from this same pass, so parents must precede their children in
        // the bone list.
        const AffineTransform parent = bones[i].parent >= 0 ? m_world[size_t(bones[i].parent)] : AffineTransform::IDENTITY;
        m_world[i] = boneTransformToAffine(m_local[i]).concat(parent);
    }
}

BoneTransform Armature::getBonePose(const std::string& bone) const {
    for (size_t i = 0; i < m_data->bones.size(); ++i)
        if (m_data->bones[i].name == bone) return m_local[i];
    return BoneTransform();
}

void Armature::update(float dt) {
    Ref<Armature> keep(this);
    m_animation.advance(dt);
    computePose();
}

void Armature::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    for (size_t i : m_drawOrder) {
        const Texture* t = m_images[i].get();
        if (!t) continue;
        const float w = float(t->getPixelsWide()), h = float(t->getPixelsHigh());
        // The quad is centred on the bone's origin.
        detail::drawQuad(renderer, t, Rect(0, 0, w, h), Rect(-w / 2, -h / 2, w, h), m_world[i].concat(toWorld), tint,
                         BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}

} // namespace eng

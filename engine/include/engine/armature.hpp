/*
 * Splits the work between a scene node and a player object stored inside it. The player keeps the
 * movement, clock, speed and flags, while the node keeps the shared armature data and the arrays
 * for pose, images and draw order. Each can reach the other's private state: the player through a
 * back reference, the node through its member.
 */
#pragma once
// An armature from the ArmatureDataManager, playing named movements with
// movement events.
#include "engine/armature_data.hpp"
#include "engine/node.hpp"
#include "engine/texture.hpp"

#include <functional>

namespace eng {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;

    // loop: -1 = the movement's own setting, 0 = once, 1 = for ever. False for an unknown name.
    bool play(const std::string& movement, int loop = -1);
    void stop();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    // False before a movement is set, since m_movement starts null, and also during a pause, so
    // false alone does not mean the movement ended.
    bool isPlaying() const { return m_movement && !m_done && !m_paused; }
    const std::string& getCurrentMovementID() const;
    float getCurrentTime() const { return m_time; }
    void setSpeedScale(float s) { m_speed = s; }
    // Holds one callback at a time; setting another replaces it.
    void setMovementEventCallFunc(MovementCallback callback) { m_callback = std::move(callback); }

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature& owner) : m_owner(owner) {}
    void advance(float dt);

    Armature& m_owner;
    // Not owned: a plain pointer, so the data it points to must outlive its use here.
    const AnimationData* m_movement = nullptr;
    bool m_loop = false;
    bool m_done = false;
    bool m_paused = false;
    float m_time = 0;
    float m_speed = 1;
    unsigned m_generation = 0;
    MovementCallback m_callback;
};

class Armature : public Node {
public:
    // Null (error logged) when no armature of that name is registered.
    static Ref<Armature> create(const std::string& name);
    bool init(const std::string& name);

    ArmatureAnimation& getAnimation() { return m_animation; }
    // Dereferences without a check, so m_data must be set first; it is null right after
    // construction.
    const ArmatureData& getArmatureData() const { return *m_data; }
    BoneTransform getBonePose(const std::string& bone) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~Armature() override = default;

private:
    friend class ArmatureAnimation;
    // The armature is still being built here, so the player's constructor may only bind the
    // reference, not use it.
    Armature() : m_animation(*this) {}
    void computePose();

    std::shared_ptr<const ArmatureData> m_data;
    ArmatureAnimation m_animation;
    std::vector<BoneTransform> m_local;
    std::vector<AffineTransform> m_world;
    std::vector<Ref<Texture>> m_images;
    std::vector<size_t> m_drawOrder;
};

} // namespace eng

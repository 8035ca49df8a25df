#pragma once
// A particle emitter node (gravity mode), configured in code or from a
// ".plist" definition. Particles live in the node's own space (moving the
// node moves them). Randomness comes from the system's own generator, seeded
// by the caller or, by default, from a per-process sequence, so a run with
// the same creation order is repeatable. A finished one-shot system removes
// itself from its parent when auto-remove is on. While the director does not
// draw, particles keep only their lives (emitted as always, so they end and
// the system leaves on the same frame); their looks stand still meanwhile.
#include "engine/node.hpp"
#include "engine/particle_config.hpp"
#include "engine/texture.hpp"

#include <cstdint>
#include <random>

namespace eng {

class ParticleSystem : public Node {
public:
    // Null (error logged) when the definition cannot be read.
    static Ref<ParticleSystem> create(const std::string& plistPath);
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config);
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config, uint32_t seed);
    bool init(const ParticleConfig& config, uint32_t seed);

    const ParticleConfig& getConfig() const { return m_config; }
    // Changes apply to particles emitted afterwards.
    void setConfig(const ParticleConfig& config);
    void setTotalParticles(int n);
    void setDuration(float seconds) { m_config.duration = seconds; }
    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    void setLife(float life, float variance) { m_config.life = life; m_config.lifeVar = variance; }
    void setSpeed(float speed, float variance) { m_config.speed = speed; m_config.speedVar = variance; }
    void setAngle(float degrees, float variance) { m_config.angle = degrees; m_config.angleVar = variance; }
    void setGravity(const Vec2& g) { m_config.gravity = g; }
    void setRadialAccel(float a, float variance) { m_config.radialAccel = a; m_config.radialAccelVar = variance; }
    void setTangentialAccel(float a, float variance) { m_config.tangentialAccel = a; m_config.tangentialAccelVar = variance; }
    void setStartSize(float size, float variance) { m_config.startSize = size; m_config.startSizeVar = variance; }
    void setEndSize(float size, float variance) { m_config.endSize = size; m_config.endSizeVar = variance; }
    void setStartColor(const Color4F& c) { m_config.startColor = c; }
    void setStartColorVar(const Color4F& c) { m_config.startColorVar = c; }
    void setEndColor(const Color4F& c) { m_config.endColor = c; }
    void setEndColorVar(const Color4F& c) { m_config.endColorVar = c; }
    void setPosVar(const Vec2& v) { m_config.sourcePositionVar = v; }
    void setBlendFunc(const BlendFunc& b) { m_config.blend = b; }
    // Path relative to the resource root; keeps the old texture when it cannot be loaded.
    void setTexture(const std::string& path);
    void setTexture(Ref<Texture> texture) { m_texture = std::move(texture); }
    Texture* getTexture() const { return m_texture.get(); }

    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem() { m_active = false; }
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    void setSeed(uint32_t seed) { m_rng.seed(seed); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) override;

protected:
    ~ParticleSystem() override = default;

private:
    struct Particle {
        Vec2 pos, velocity;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    void emit();
    float random11(); // uniform in [-1, 1]

    ParticleConfig m_config;
    Ref<Texture> m_texture;
    std::vector<Particle> m_particles;
    std::mt19937 m_rng;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    bool m_active = true;
    bool m_autoRemove = false;
};

} // namespace eng

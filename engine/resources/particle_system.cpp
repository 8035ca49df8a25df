/*
 * Emits, moves and draws the particles of one effect. create reads a definition and reuses its
 * parsed form, init stores the config, seeds the generator and schedules update, and each update
 * emits, ages and moves particles that draw turns into quads. Positions are kept in the node's own
 * space and converted only while drawing. When m_active turns false emission stops, but particles
 * already alive run out their time, after which the system can remove itself from its parent.
 */
#include "engine/particle_system.hpp"

#include "engine/director.hpp"
#include "engine/plist.hpp"
#include "engine/renderer.hpp"
#include "quad.hpp"
#include "resource_file.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {
// Default seeds follow one fixed sequence per process.
uint32_t nextDefaultSeed() {
    // Unsigned multiplication wraps, and because the factor is odd no seed repeats until the
    // counter itself wraps. The counter is a plain static, so systems must not be created from
    // several threads at once.
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}
constexpr float kPi = 3.14159265358979f;
} // namespace

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistPath) {
    // Effects make the same bursts over and over: a definition is parsed
    // again only when its file's text differs from the last one read there.
    struct Parsed {
        std::string text;
        ParticleConfig config;
    };
    // Keyed by resolved path. The file is still read on each call, as the comparison needs its
    // text; only the parsing is saved. Nothing here removes entries.
    static std::map<std::string, Parsed> parsed;
    std::string text, error;
    if (!detail::readResourceText(plistPath, text, error)) {
        detail::logResourceError(error);
        return nullptr;
    }
    const std::string key = detail::resolveResourcePath(plistPath);
    auto it = parsed.find(key);
    if (it == parsed.end() || it->second.text != text) {
        // A definition that fails to parse returns before the map is touched, so an earlier good
        // entry stays and the next call tries the file again.
        auto plist = parsePlistString(text, &error, plistPath);
        auto config = plist ? particleConfigFromPlist(*plist, plistPath, &error) : std::nullopt;
        if (!config) {
            detail::logResourceError(error);
            return nullptr;
        }
        it = parsed.insert_or_assign(key, Parsed{std::move(text), std::move(*config)}).first;
    }
    return createWithConfig(it->second.config);
}

// The seed depends on how many default-seeded systems came before. Use the overload with a seed
// for a burst that must not depend on that.
Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createWithConfig(config, nextDefaultSeed());
}

Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, uint32_t seed) {
    return createInit<ParticleSystem>(config, seed);
}

// setConfig has to come first, because the texture path is read from m_config. A texture that
// fails to load is logged and does not fail init.
bool ParticleSystem::init(const ParticleConfig& config, uint32_t seed) {
    if (!Node::init()) return false;
    setConfig(config);
    m_rng.seed(seed);
    if (!m_config.texturePath.empty()) setTexture(m_config.texturePath);
    scheduleUpdate();
    return true;
}

// The count goes through setTotalParticles so that a config filled in by code is clamped too. Live
// particles, the generator and the texture are left alone.
void ParticleSystem::setConfig(const ParticleConfig& config) {
    m_config = config;
    setTotalParticles(m_config.totalParticles);
}

// Lowering the limit removes no live particles; update just emits none until enough have died.
// Room is reserved for at most 4096, and larger systems grow as they fill.
void ParticleSystem::setTotalParticles(int n) {
    m_config.totalParticles = std::clamp(n, 0, 100000);
    // Room made now, so that emitting frames do not allocate (within reason).
    m_particles.reserve(std::size_t(std::min(m_config.totalParticles, 4096)));
}

void ParticleSystem::setTexture(const std::string& path) {
    if (Ref<Texture> t = detail::loadTexture(path)) m_texture = std::move(t);
    else detail::logResourceError(path + ": cannot load particle texture");
}

// The generator is not seeded again, so a restarted burst carries on with its random sequence and
// does not repeat the previous one.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Maps the full 32-bit range onto -1..1 with both ends included: 0 gives -1 and 4294967295 gives
// 1. The division is done in double because a float cannot hold all 32 bits.
float ParticleSystem::random11() {
    // mt19937's output is fixed by the standard; distributions are not.
    return float(double(m_rng()) / 4294967295.0 * 2.0 - 1.0);
}

// Appends one particle, each property being its base value plus its variance times a number in
// -1..1. Adding, removing or moving a random11 call changes what a given seed produces from there
// on.
void ParticleSystem::emit() {
    const ParticleConfig& c = m_config;
    Particle p;
    // A variance larger than the life can go below zero: life 1 with variance 2 reaches -1, which
    // becomes 0. Such a particle is removed in the same update that emitted it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    p.pos = Vec2(c.sourcePositionVar.x * random11(), c.sourcePositionVar.y * random11());
    const float angle = (c.angle + c.angleVar * random11()) * kPi / 180.0f;
    const float speed = c.speed + c.speedVar * random11();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
    auto colour = [&](const Color4F& base, const Color4F& var) {
        return Color4F(std::clamp(base.r + var.r * random11(), 0.0f, 1.0f), std::clamp(base.g + var.g * random11(), 0.0f, 1.0f),
                       std::clamp(base.b + var.b * random11(), 0.0f, 1.0f), std::clamp(base.a + var.a * random11(), 0.0f, 1.0f));
    };
    p.color = colour(c.startColor, c.startColorVar);
    const Color4F end = colour(c.endColor, c.endColorVar);
    // Turns total changes into changes per second. Growing from size 10 to 30 over 2 seconds gives
    // inv 0.5 and deltaSize 10. A life of 0 uses 0 here to avoid dividing by zero.
    const float inv = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.deltaColor = Color4F((end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                           (end.a - p.color.a) * inv);
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // With a negative endSize the size stays constant and no random number is drawn for it.
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * random11());
    p.deltaSize = (endSize - p.size) * inv;
    p.rotation = c.startSpin + c.startSpinVar * random11();
    const float endSpin = c.endSpin + c.endSpinVar * random11();
    p.deltaRotation = (endSpin - p.rotation) * inv;
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    if (m_active) {
        const float rate = m_config.effectiveEmissionRate();
        if (rate > 0) {
            // The fraction left over is carried to the next frame, so slow rates still emit: 50
            // per second over 0.05 seconds adds 2.5, which emits two and keeps 0.5.
            m_emitCounter += dt * rate;
            while (m_emitCounter >= 1.0f && int(m_particles.size()) < m_config.totalParticles) {
                emit();
                m_emitCounter -= 1.0f;
            }
            // A full system does not bank emissions for later.
            m_emitCounter = std::min(m_emitCounter, 1.0f);
        }
        m_elapsed += dt;
        // Tested after emission, so a system with duration 0 still gets one step in which to emit.
        // A negative duration never ends here.
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration) m_active = false;
    }

    // Particles only change looks: while nothing is drawn only their lives
    // run (they decide when a finished system leaves its parent). Emission
    // above still draws the same numbers from the system's generator.
    const Director* director = Director::current();
    // Without a director the particles are treated as visible and move normally.
    const bool seen = !director || director->isDrawing();
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. i is not advanced, so the particle moved here is still processed in this
            // pass.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (!seen) {
            ++i;
            continue;
        }
        // Radial points from the node's origin to the particle, and tangential is that turned by
        // 90 degrees: (1, 0) becomes (0, 1). Velocity is updated before position, so the new speed
        // already counts in this step.
        const Vec2 radial = p.pos.normalized();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                          p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for the last particle to die, not just for emission to end. Once keep is released the
    // object may be gone, so nothing after this block may touch a member.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        Ref<ParticleSystem> keep(this); // the parent holds the last handle
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, const Color4B& tint) {
    if (m_particles.empty()) return;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // Indices are 16 bits wide, so a batch holds at most 16383 quads. That is 65532 vertices, with
    // 65531 as the highest index.
    const size_t perBatch = 65535 / 4;
    vertices.reserve(std::min(m_particles.size(), perBatch) * 4);
    indices.reserve(std::min(m_particles.size(), perBatch) * 6);
    // The renderer gets pointers into vectors that are cleared right after the call, so the data
    // is good only until drawTriangles returns.
    auto flush = [&]() {
        if (vertices.empty()) return;
        renderer.drawTriangles(m_texture.get(), vertices.data(), vertices.size(), indices.data(), indices.size(),
                               m_config.blend);
        vertices.clear();
        indices.clear();
    };
    for (const Particle& p : m_particles) {
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp is needed because
        // repeated steps in update can carry a channel slightly past 0 or 1.
        auto c8 = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        const Color4B colour = detail::modulate(Color4B(c8(p.color.r), c8(p.color.g), c8(p.color.b), c8(p.color.a)), tint);
        const float h = p.size * 0.5f;
        const float r = -p.rotation * kPi / 180.0f; // spin is clockwise
        const float cs = std::cos(r), sn = std::sin(r);
        const Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        // v runs opposite to y: the corners with the lower y take v = 1.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const auto base = uint16_t(vertices.size());
        for (int k = 0; k < 4; ++k) {
            // The corner is rotated about the particle's centre first and then moved to its
            // position. The other order would swing the particle around the node's origin.
            const Vec2 local(p.pos.x + corners[k].x * cs - corners[k].y * sn, p.pos.y + corners[k].x * sn + corners[k].y * cs);
            const Vec2 w = toWorld.apply(local);
            vertices.push_back({w.x, w.y, uv[k][0], uv[k][1], colour});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. base was taken before the
        // four vertices were added, so it points at the first of them.
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(base + k));
        if (vertices.size() >= perBatch * 4) flush();
    }
    // Draws the last, partly filled batch; it does nothing if the loop has just flushed.
    flush();
}

} // namespace eng

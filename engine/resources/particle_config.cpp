/*
 * Converts a plist particle definition into a ParticleConfig. loadParticleConfig parses the file
 * and passes the result to particleConfigFromPlist, which reads the numbers, then the blend
 * factors, then the texture name. Most numbers go through one helper that notes values too large
 * for a float, and a single check after the reads rejects them. Failure gives nullopt and a
 * message in error.
 */
#include "engine/particle_config.hpp"

#include "engine/plist.hpp"
#include "resource_file.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace eng {

// A negative rate means it is derived so that a full set is emitted over one lifetime: 200
// particles living 4 seconds give 50 per second. A life of 0 cannot be divided by, so the total is
// then used as the rate per second.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate >= 0) return emissionRate;
    return life > 0 ? float(totalParticles) / life : float(totalParticles);
}

namespace {

// Maps OpenGL's numeric blend constants to the engine's enum. For a value not listed, out is left
// unchanged.
bool blendFactorFromGl(int gl, BlendFactor& out) {
    switch (gl) {
    case 0: out = BlendFactor::Zero; return true;
    case 1: out = BlendFactor::One; return true;
    case 0x300: out = BlendFactor::SrcColor; return true;
    case 0x301: out = BlendFactor::OneMinusSrcColor; return true;
    case 0x302: out = BlendFactor::SrcAlpha; return true;
    case 0x303: out = BlendFactor::OneMinusSrcAlpha; return true;
    case 0x304: out = BlendFactor::DstAlpha; return true;
    case 0x305: out = BlendFactor::OneMinusDstAlpha; return true;
    case 0x306: out = BlendFactor::DstColor; return true;
    case 0x307: out = BlendFactor::OneMinusDstColor; return true;
    default: return false;
    }
}

// A colour component: anything beyond 0..1 draws as its nearest end.
float component(double d) { return std::isnan(d) ? 0.0f : float(std::clamp(d, 0.0, 1.0)); }

// The keys are the prefix plus a channel name, such as "startColorRed". Fallback values pass
// through the same clamping as read ones.
Color4F readColor(const PlistValue& p, const std::string& prefix, const Color4F& fallback) {
    return {component(p.number(prefix + "Red", fallback.r)), component(p.number(prefix + "Green", fallback.g)),
            component(p.number(prefix + "Blue", fallback.b)), component(p.number(prefix + "Alpha", fallback.a))};
}

} // namespace

std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& p, const std::string& plistPath, std::string* error) {
    auto fail = [&](const std::string& msg) -> std::optional<ParticleConfig> {
        if (error) *error = plistPath + ": " + msg;
        return std::nullopt;
    };
    if (!p.isDict()) return fail("a particle definition must be a <dict>");
    ParticleConfig c;
    // Numbers beyond the float range cannot be converted; the first such
    // key fails the definition.
    std::string outOfRange;
    // The 0 returned for a bad number only lets the reading go on. A particleLifespan of 1e300
    // reads as 0, passes the negative test below, and is then refused by the outOfRange check.
    auto real = [&](const char* key, double fallback) {
        const double d = p.number(key, fallback);
        if (std::isfinite(d) && std::fabs(d) <= double(FLT_MAX)) return float(d);
        if (outOfRange.empty()) outOfRange = key;
        return 0.0f;
    };
    auto num = [&](const char* key) { return real(key, 0.0); };
    const double maxParticles = p.number("maxParticles", 0);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. Once inside the range the cast to int is well defined and drops any fraction.
    if (!(maxParticles >= 1 && maxParticles <= 100000)) return fail("maxParticles must be in 1..100000");
    c.totalParticles = int(maxParticles);
    // A negative duration means the system does not stop emitting by itself; see
    // ParticleSystem::update.
    c.duration = real("duration", -1);
    c.life = num("particleLifespan");
    c.lifeVar = num("particleLifespanVariance");
    if (c.life < 0) return fail("particleLifespan must not be negative");
    c.speed = num("speed");
    c.speedVar = num("speedVariance");
    c.angle = num("angle");
    c.angleVar = num("angleVariance");
    c.gravity = {num("gravityx"), num("gravityy")};
    c.radialAccel = num("radialAcceleration");
    c.radialAccelVar = num("radialAccelVariance");
    c.tangentialAccel = num("tangentialAcceleration");
    c.tangentialAccelVar = num("tangentialAccelVariance");
    c.startSize = num("startParticleSize");
    c.startSizeVar = num("startParticleSizeVariance");
    // A negative end size tells ParticleSystem::emit to keep the particle at its starting size.
    c.endSize = real("finishParticleSize", -1);
    c.endSizeVar = num("finishParticleSizeVariance");
    c.startSpin = num("rotationStart");
    c.startSpinVar = num("rotationStartVariance");
    c.endSpin = num("rotationEnd");
    c.endSpinVar = num("rotationEndVariance");
    c.startColor = readColor(p, "startColor", {0, 0, 0, 0});
    c.startColorVar = readColor(p, "startColorVariance", {0, 0, 0, 0});
    c.endColor = readColor(p, "finishColor", {0, 0, 0, 0});
    c.endColorVar = readColor(p, "finishColorVariance", {0, 0, 0, 0});
    c.sourcePositionVar = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    // Without the key the config keeps its own initial rate. Reading it with num regardless would
    // turn a missing key into a rate of 0.
    if (p.find("emissionRate")) c.emissionRate = num("emissionRate");

    // Has to stay after the last use of real or num, since a key read below it would escape the
    // check.
    if (!outOfRange.empty()) return fail(outOfRange + ": number out of range");

    // One key is enough: the other then falls back to source alpha (0x302) or one minus source
    // alpha (0x303). With neither key the config's initial blend stays.
    if (p.find("blendFuncSource") || p.find("blendFuncDestination")) {
        BlendFunc b;
        // The range first: converting a double beyond int is undefined.
        auto glFactor = [&](const char* key, double fallback, BlendFactor& out) {
            // Only whole numbers count: 770 is 0x302 and gives SrcAlpha, while 770.5 is refused.
            // NaN fails the first comparison.
            const double v = p.number(key, fallback);
            return v >= 0 && v <= 0xFFFF && v == std::trunc(v) && blendFactorFromGl(int(v), out);
        };
        auto shown = [&](const char* key) {
            std::ostringstream s;
            s << p.number(key);
            return s.str();
        };
        if (!glFactor("blendFuncSource", 0x302, b.src)) return fail("unknown blendFuncSource " + shown("blendFuncSource"));
        if (!glFactor("blendFuncDestination", 0x303, b.dst))
            return fail("unknown blendFuncDestination " + shown("blendFuncDestination"));
        c.blend = b;
    }

    const std::string texture = p.string("textureFileName");
    if (!texture.empty()) {
        // Definitions name their texture next to themselves, but some point
        // at a shared picture by its full resource path.
        const std::string beside = detail::folderOf(plistPath) + texture;
        // With an error_code, exists returns false on failure and does not throw, so a path that
        // cannot be checked falls back to the name as written.
        std::error_code ec;
        c.texturePath = std::filesystem::exists(detail::resolveResourcePath(beside), ec) ? beside : texture;
    }
    return c;
}

// parsePlistFile receives the same error pointer, so its failure needs no further message here.
std::optional<ParticleConfig> loadParticleConfig(const std::string& plistPath, std::string* error) {
    auto plist = parsePlistFile(plistPath, error);
    if (!plist) return std::nullopt;
    return particleConfigFromPlist(*plist, plistPath, error);
}

} // namespace eng

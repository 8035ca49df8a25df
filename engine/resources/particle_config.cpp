#include "engine/particle_config.hpp"

#include "engine/plist.hpp"
#include "resource_file.hpp"

#include <filesystem>

namespace eng {

float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate >= 0) return emissionRate;
    return life > 0 ? float(totalParticles) / life : float(totalParticles);
}

namespace {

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

Color4F readColor(const PlistValue& p, const std::string& prefix, const Color4F& fallback) {
    return {float(p.number(prefix + "Red", fallback.r)), float(p.number(prefix + "Green", fallback.g)),
            float(p.number(prefix + "Blue", fallback.b)), float(p.number(prefix + "Alpha", fallback.a))};
}

} // namespace

std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& p, const std::string& plistPath, std::string* error) {
    auto fail = [&](const std::string& msg) -> std::optional<ParticleConfig> {
        if (error) *error = plistPath + ": " + msg;
        return std::nullopt;
    };
    if (!p.isDict()) return fail("a particle definition must be a <dict>");
    ParticleConfig c;
    auto num = [&](const char* key) { return float(p.number(key, 0.0)); };
    const double maxParticles = p.number("maxParticles", 0);
    if (!(maxParticles >= 1 && maxParticles <= 100000)) return fail("maxParticles must be in 1..100000");
    c.totalParticles = int(maxParticles);
    c.duration = float(p.number("duration", -1));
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
    c.endSize = float(p.number("finishParticleSize", -1));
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
    if (p.find("emissionRate")) c.emissionRate = num("emissionRate");

    if (p.find("blendFuncSource") || p.find("blendFuncDestination")) {
        BlendFunc b;
        if (!blendFactorFromGl(int(p.number("blendFuncSource", 0x302)), b.src))
            return fail("unknown blendFuncSource " + std::to_string(int(p.number("blendFuncSource"))));
        if (!blendFactorFromGl(int(p.number("blendFuncDestination", 0x303)), b.dst))
            return fail("unknown blendFuncDestination " + std::to_string(int(p.number("blendFuncDestination"))));
        c.blend = b;
    }

    const std::string texture = p.string("textureFileName");
    if (!texture.empty()) {
        // Definitions name their texture next to themselves, but some point
        // at a shared picture by its full resource path.
        const std::string beside = detail::folderOf(plistPath) + texture;
        std::error_code ec;
        c.texturePath = std::filesystem::exists(detail::resolveResourcePath(beside), ec) ? beside : texture;
    }
    return c;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& plistPath, std::string* error) {
    auto plist = parsePlistFile(plistPath, error);
    if (!plist) return std::nullopt;
    return particleConfigFromPlist(*plist, plistPath, error);
}

} // namespace eng

#pragma once
// Settings of a particle emitter (gravity mode), from code or from a
// ".plist" particle definition (docs/formats.md).
#include "engine/blend_func.hpp"
#include "engine/color.hpp"
#include "engine/vec2.hpp"

#include <optional>
#include <string>

namespace eng {

class PlistValue;

struct ParticleConfig {
    int totalParticles = 100;     // most alive at once
    float emissionRate = -1;      // particles per second; < 0: totalParticles / life
    float duration = -1;          // seconds of emission; -1 = for ever

    float life = 1, lifeVar = 0;                 // seconds
    float speed = 0, speedVar = 0;               // units per second
    float angle = 90, angleVar = 0;              // degrees counter-clockwise from +x
    Vec2 gravity;                                // units per second²
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 10, startSizeVar = 0;      // units
    float endSize = -1, endSizeVar = 0;          // -1: keep the start size
    float startSpin = 0, startSpinVar = 0;       // degrees
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    Vec2 sourcePositionVar;                      // emitter area half-extent, units

    std::string texturePath; // "" = untextured squares
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    float effectiveEmissionRate() const;
};

// Builds a config from a parsed definition; `plistPath` resolves the texture
// (its folder first, then the resource root). Errors name the file.
[[nodiscard]] std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& plist, const std::string& plistPath,
                                                                    std::string* error);
[[nodiscard]] std::optional<ParticleConfig> loadParticleConfig(const std::string& plistPath, std::string* error);

} // namespace eng

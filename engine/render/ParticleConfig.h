#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Data.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class PlistValue;

// Everything a particle .plist describes. Angles are degrees counter-clockwise from +x; sizes and
// distances in design units; times in seconds. Each "...Var" is the half-width of the uniform
// spread around its value.
struct ParticleConfig {
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    EmitterMode mode = EmitterMode::Gravity;
    int totalParticles = 0;
    float duration = -1.0f;     // -1: runs until stopped
    float emissionRate = 0.0f;  // particles per second

    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    Vec2 sourcePosition, posVar;

    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = -1.0f, endSizeVar = 0.0f;  // -1: keeps the start size
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;

    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0.0f, startRadiusVar = 0.0f;
    float endRadius = -1.0f, endRadiusVar = 0.0f;  // -1: keeps the start radius
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    std::string textureFileName;
    // The picture file's bytes when the description embeds them, already unpacked.
    Data textureImageData;

    // Reads a parsed .plist; nothing, with the reason in `error`, when it is not a particle
    // description or its embedded picture does not unpack.
    static std::optional<ParticleConfig> fromPlist(const PlistValue& root, std::string* error);
};

// Base64 text (whitespace ignored), then gzip or zlib data unpacked; plain bytes pass through the
// second step unchanged. Nothing when the text is not Base64 or the packed data is broken.
std::optional<Data> decodeEmbeddedImage(const std::string& base64);

}  // namespace engine

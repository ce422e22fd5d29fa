#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {

// One emitter in the common particle .plist format (gravity mode).
struct Emitter {
    int maxParticles = 50;
    double duration = -1.0;     // seconds; -1 runs for ever
    double emissionRate = 0.0;  // particles per second; 0 writes maxParticles / life
    double life = 1.0;
    double lifeVariance = 0.0;
    double angle = 0.0;  // degrees, counter-clockwise from +x
    double angleVariance = 0.0;
    double speed = 0.0;
    double speedVariance = 0.0;
    double gravityX = 0.0;
    double gravityY = 0.0;
    double radialAcceleration = 0.0;
    double radialAccelVariance = 0.0;
    double tangentialAcceleration = 0.0;
    double tangentialAccelVariance = 0.0;
    double positionVarianceX = 0.0;
    double positionVarianceY = 0.0;
    double startSize = 16.0;
    double startSizeVariance = 0.0;
    double finishSize = 16.0;
    double finishSizeVariance = 0.0;
    double rotationStart = 0.0;
    double rotationStartVariance = 0.0;
    double rotationEnd = 0.0;
    double rotationEndVariance = 0.0;
    double startColor[4] = {1, 1, 1, 1};
    double startColorVariance[4] = {0, 0, 0, 0};
    double finishColor[4] = {1, 1, 1, 0};
    double finishColorVariance[4] = {0, 0, 0, 0};
    bool additive = false;
};

// Writes `plistName` and its texture next to it (named `textureName` in the same folder). The
// texture is also embedded, gzip-compressed and in Base64, for readers that look there.
void writeParticleFile(Pack& pack, const std::string& plistName, const std::string& textureName, const Canvas& texture,
                       const Emitter& emitter);

}  // namespace assetgen

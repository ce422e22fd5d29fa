#pragma once

#include <vector>

#include "engine/render/ParticleConfig.h"

namespace engine {

// The simulation behind a particle system, without any drawing: emits, moves, ages and retires
// particles as its configuration says.
class ParticleEmitter {
public:
    struct Particle {
        Vec2 pos;       // from the emission origin
        Vec2 startPos;  // the emission origin when it was born
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // Radius mode.
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };

    ParticleEmitter() = default;
    explicit ParticleEmitter(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return _config; }
    ParticleConfig& config() { return _config; }

    // Advances by dt; new particles start at `origin`.
    void update(float dt, const Vec2& origin);
    // Stops emitting; living particles finish their lives.
    void stop();
    // Starts over: no particles, emitting again.
    void reset();
    bool isActive() const { return _active; }
    // True once stopped (or its duration is over) and every particle has died.
    bool isFinished() const { return !_active && _particles.empty(); }

    const std::vector<Particle>& getParticles() const { return _particles; }
    std::size_t getParticleCount() const { return _particles.size(); }

private:
    void emit(const Vec2& origin);

    ParticleConfig _config;
    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
};

}  // namespace engine

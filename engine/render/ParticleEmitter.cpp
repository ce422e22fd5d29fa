/*
 * Runs a particle simulation from one configuration, without drawing. An update first turns
 * elapsed time into births through emit, then ages, moves and retires what is alive, so a newborn
 * particle is also advanced by that same dt. emit draws the random spreads once and stores
 * per-second rates, which update multiplies by dt. The configuration is read afresh each time, so
 * edits reach later births, while gravity and mode also act on particles already alive.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.1415926f / 180.0f;

// Uniform between -1 and 1, so base + var * spread() stays within var of the base: 3.5 with a var
// of 1 gives 2.5 to 4.5.
float spread()
{
    return rand_0_1() * 2.0f - 1.0f;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(const Color4F& base, const Color4F& var)
{
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()), clamp01(base.b + var.b * spread()),
            clamp01(base.a + var.a * spread())};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : _config(config)
{
    // A negative count would turn into a huge size once cast, hence the floor at zero.
    _particles.reserve(static_cast<std::size_t>(std::max(0, config.totalParticles)));
}

// Only reset switches emission back on; raising the duration afterwards does not.
void ParticleEmitter::stop()
{
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0.0f;
}

void ParticleEmitter::reset()
{
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particles.clear();
}

void ParticleEmitter::update(float dt, const Vec2& origin)
{
    if (_active && _config.emissionRate > 0.0f) {
        const float interval = 1.0f / _config.emissionRate;
        const auto capacity = static_cast<std::size_t>(std::max(0, _config.totalParticles));
        if (_particles.size() < capacity) {
            _emitCounter += dt;
        }
        // With a rate of 10 the interval is 0.1, so a dt of 0.25 starting from zero emits two
        // particles and carries 0.05 over to the next update.
        while (_particles.size() < capacity && _emitCounter > interval) {
            emit(origin);
            _emitCounter -= interval;
        }
        // A burst larger than the room left is dropped, not saved up.
        if (_particles.size() >= capacity) {
            _emitCounter = 0.0f;
        }
        _elapsed += dt;
        if (_config.duration >= 0.0f && _elapsed > _config.duration) {
            stop();
        }
    }

    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Order among particles does not matter; the last one fills the gap.
            p = _particles.back();
            _particles.pop_back();
            // The index stays put, because the particle moved into the gap has not been aged yet.
            continue;
        }
        if (_config.mode == ParticleConfig::EmitterMode::Gravity) {
            const Vec2 outwards = p.pos.getNormalized();
            const Vec2 acceleration =
                outwards * p.radialAccel + Vec2{-outwards.y, outwards.x} * p.tangentialAccel + _config.gravity;
            p.dir += acceleration * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * kRadiansPerDegree * dt;
            p.radius += p.deltaRadius * dt;
            // Overwrites the position emit chose, so the source position and its spread have no
            // effect in radius mode. Angle 0 lies towards -x.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleEmitter::emit(const Vec2& origin)
{
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    // Leaves before the divisions by lifetime below. The caller still spends an interval on the
    // dropped particle, so its loop comes to an end.
    if (p.timeToLive <= 0.0f) {
        return;
    }
    p.startPos = origin;
    p.pos = {c.sourcePosition.x + c.posVar.x * spread(), c.sourcePosition.y + c.posVar.y * spread()};
    p.color = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    p.deltaColor = {(end.r - p.color.r) / p.timeToLive, (end.g - p.color.g) / p.timeToLive,
                    (end.b - p.color.b) / p.timeToLive, (end.a - p.color.a) / p.timeToLive};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    if (c.endSize >= 0.0f) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) / p.timeToLive;
    }
    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) / p.timeToLive;

    const float angle = (c.angle + c.angleVar * spread()) * kRadiansPerDegree;
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * spread();
        p.dir = Vec2::forAngle(angle) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
        if (c.rotationIsDir) {
            // Negated because drawing spins clockwise for positive values: a particle heading
            // straight up gets -90. This is set at birth and does not follow later turns.
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
        }
    } else {
        p.radius = c.startRadius + c.startRadiusVar * spread();
        if (c.endRadius >= 0.0f) {
            const float endRadius = c.endRadius + c.endRadiusVar * spread();
            p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
        }
        p.angle = angle;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVar * spread();
    }
    _particles.push_back(p);
}

}  // namespace engine

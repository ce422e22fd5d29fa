#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture2D.h"

namespace engine {

// An emitter node: particles from a particle .plist (or set up in code), each a textured square
// tinted by its colour. The node's position is the emission point; it emits while running.
class ParticleSystem : public Node {
public:
    // FREE: particles stay where they were born when the emitter moves (trails).
    // GROUPED: particles move with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Null, with one log line, when the file is missing or not a particle description. A texture
    // that cannot be loaded is replaced by a soft white dot, with one log line.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture = nullptr);
    bool init(const std::string& plistFile);
    virtual bool init(const ParticleConfig& config, Texture2D* texture);

    // The soft white dot used when no texture is given.
    static Texture2D* getDefaultTexture();

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blendFunc) { _emitter.config().blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _emitter.getConfig().blendFunc; }
    // Additive: source alpha onto the destination (glows); otherwise normal alpha blending.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return getBlendFunc().dst == 1; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    // Removes the node from its parent once it has stopped and every particle has died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }

    void stopSystem() { _emitter.stop(); }
    void resetSystem() { _emitter.reset(); }
    bool isActive() const { return _emitter.isActive(); }
    std::size_t getParticleCount() const { return _emitter.getParticleCount(); }
    const ParticleEmitter& getEmitter() const { return _emitter; }

    // The description's values, changeable at any time; new particles use them.
    ParticleConfig& config() { return _emitter.config(); }
    const ParticleConfig& getConfig() const { return _emitter.getConfig(); }
    void setLife(float life) { config().life = life; }
    float getLife() const { return getConfig().life; }
    void setLifeVar(float var) { config().lifeVar = var; }
    void setEmissionRate(float rate) { config().emissionRate = rate; }
    float getEmissionRate() const { return getConfig().emissionRate; }
    void setTotalParticles(int total) { config().totalParticles = total; }
    int getTotalParticles() const { return getConfig().totalParticles; }
    void setDuration(float duration) { config().duration = duration; }
    void setStartColor(const Color4F& color) { config().startColor = color; }
    void setStartColorVar(const Color4F& var) { config().startColorVar = var; }
    void setEndColor(const Color4F& color) { config().endColor = color; }
    void setEndColorVar(const Color4F& var) { config().endColorVar = var; }
    const Color4F& getStartColorVar() const { return getConfig().startColorVar; }
    const Color4F& getEndColorVar() const { return getConfig().endColorVar; }
    void setStartSize(float size) { config().startSize = size; }
    void setEndSize(float size) { config().endSize = size; }
    void setGravity(const Vec2& gravity) { config().gravity = gravity; }
    void setSpeed(float speed) { config().speed = speed; }
    void setAngle(float angle) { config().angle = angle; }
    void setPosVar(const Vec2& var) { config().posVar = var; }
    void setSourcePosition(const Vec2& position) { config().sourcePosition = position; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    ParticleEmitter _emitter;
    RefPtr<Texture2D> _texture;
    PositionType _positionType = PositionType::FREE;
    bool _autoRemoveOnFinish = false;
};

// The same class under the name sprite-sheet era code uses.
using ParticleSystemQuad = ParticleSystem;

// Glowing petals that swirl out from the emitter and fade: a steady decorative stream.
class ParticleFlower : public ParticleSystem {
public:
    static ParticleFlower* create();
    static ParticleConfig defaultConfig();
};

// Drops falling slightly aslant across a wide band around the emitter.
class ParticleRain : public ParticleSystem {
public:
    static ParticleRain* create();
    static ParticleConfig defaultConfig();
};

}  // namespace engine

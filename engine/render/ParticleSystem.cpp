/*
 * Puts the particle simulation into the scene graph. Creation reads a plist into a configuration
 * or takes one directly, and both ways end in the init that builds the emitter and picks a
 * texture. Once the node has entered the scene, update hands the emitter an origin and draw turns
 * its particles into tinted quads. Both choose between world and node space by the position type,
 * so they must agree on what it means. The presets at the end fill in a configuration in code and
 * need no plist.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.1415926f / 180.0f;

// Keeps the trailing slash so a file name can be appended directly: "fx/rain.plist" gives "fx/",
// and a bare "rain.plist" gives an empty string.
std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::uint8_t toByte(float v)
{
    // Clamps first, since a value outside 0 to 1 would not fit a byte. 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The texture a description names or embeds; null when neither gives one that loads.
Texture2D* loadTexture(const ParticleConfig& config, const std::string& plistFile)
{
    TextureCache* cache = TextureCache::getInstance();
    if (!config.textureImageData.isNull()) {
        // The plist path is part of the key so that two descriptions embedding different pictures
        // under the same name do not share a cache entry.
        const std::string key = plistFile + "#" + config.textureFileName;
        if (Texture2D* cached = cache->getTextureForKey(key)) {
            return cached;
        }
        Texture2D* texture = Texture2D::createWithData(config.textureImageData, key);
        cache->addTexture(texture, key);
        return texture;
    }
    if (config.textureFileName.empty()) {
        return nullptr;
    }
    // A picture next to the plist wins over one of the same name elsewhere.
    const std::string beside = directoryOf(plistFile) + config.textureFileName;
    if (FileUtils::getInstance().isFileExist(beside)) {
        return cache->addImage(beside);
    }
    return cache->addImage(config.textureFileName);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return createWithInit<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    return createWithInit<ParticleSystem>(config, texture);
}

bool ParticleSystem::init(const std::string& plistFile)
{
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        logWarning("ParticleSystem: \"%s\" not found", plistFile.c_str());
        return false;
    }
    std::string error;
    std::optional<PlistValue> root = parsePlist(files.getStringFromFile(fullPath), &error);
    // One error string serves both steps: a failed parse skips fromPlist and leaves the parser's
    // reason in place for the log.
    std::optional<ParticleConfig> config = root ? ParticleConfig::fromPlist(*root, &error) : std::nullopt;
    if (!config) {
        log("ParticleSystem: \"%s\" is not a particle description: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    Texture2D* texture = loadTexture(*config, plistFile);
    if (!texture && config->textureImageData.isNull() && config->textureFileName.empty()) {
        log("ParticleSystem: \"%s\" names no texture; using a plain dot", plistFile.c_str());
    }
    return init(*config, texture);
}

bool ParticleSystem::init(const ParticleConfig& config, Texture2D* texture)
{
    if (!Node::init()) {
        return false;
    }
    _emitter = ParticleEmitter(config);
    setTexture(texture);
    return true;
}

Texture2D* ParticleSystem::getDefaultTexture()
{
    constexpr int kSize = 32;
    const std::string key = "engine:particle-dot";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* cached = cache->getTextureForKey(key)) {
        return cached;
    }
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres, mapped to -1 to 1: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875, which keeps the dot symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Smoothstep falloff: a fade of 0.5 gives 0.5, and the curve flattens at the centre
            // and the rim, so no hard edge shows. Only alpha varies; the white lets the particle's
            // colour tint the dot.
            p[3] = toByte(fade * fade * (3.0f - 2.0f * fade));
        }
    }
    Texture2D* texture = Texture2D::createWithRGBA(kSize, kSize, pixels.data());
    cache->addTexture(texture, key);
    return texture;
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    _texture = texture ? texture : getDefaultTexture();
}

void ParticleSystem::setBlendAdditive(bool additive)
{
    setBlendFunc(additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

// Stops updates before the base class leaves the scene, the reverse of onEnter. Particles freeze
// while the node is out and carry on when it returns.
void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    // The origin is saved in each particle at birth, while draw goes by the current type, so
    // change the type only when no particles are alive.
    const Vec2 origin = _positionType == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO) : Vec2::ZERO;
    _emitter.update(dt, origin);
    if (_autoRemoveOnFinish && _emitter.isFinished() && getParent()) {
        // Comes last because removal may release this node.
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || _emitter.getParticleCount() == 0) {
        return;
    }
    // Free particles carry world positions of their own; the others live in the node's space.
    const AffineTransform m = _positionType == PositionType::FREE ? renderer->getViewTransform()
                                                                  : renderer->getViewTransform().concat(transform);
    const BlendMode mode = toBlendMode(getBlendFunc());
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const QuadUV uv;
    for (const ParticleEmitter::Particle& p : _emitter.getParticles()) {
        const Vec2 centre = _positionType == PositionType::FREE ? p.startPos + p.pos : p.pos;
        const float half = p.size * 0.5f;
        // Particle colours run from 0 to 1, the node's tint and opacity from 0 to 255, hence the
        // divisions: red 0.5 under a tint of 128 gives 64.
        const Color4B color{toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                            toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity)};
        if (color.a == 0 || half <= 0.0f) {
            continue;
        }
        if (p.rotation == 0.0f) {
            renderer->drawQuad(_texture.get(), mode, m, Rect(centre.x - half, centre.y - half, p.size, p.size), uv,
                               color);
            continue;
        }
        // Clockwise spin about the particle's centre.
        const float radians = p.rotation * kRadiansPerDegree;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const AffineTransform spin{c, -s, s, c, centre.x, centre.y};
        // The quad is built around (0, 0) here, because the matrix both turns it and carries it to
        // the particle's centre.
        renderer->drawQuad(_texture.get(), mode, m.concat(spin), Rect(-half, -half, p.size, p.size), uv, color);
    }
}

ParticleConfig ParticleFlower::defaultConfig()
{
    ParticleConfig c;
    c.totalParticles = 200;
    c.duration = -1.0f;
    c.mode = ParticleConfig::EmitterMode::Gravity;
    // Thrown out in every direction, pulled back and curled by the tangential push: a swirl.
    c.speed = 70.0f;
    c.speedVar = 15.0f;
    c.radialAccel = -50.0f;
    c.tangentialAccel = 20.0f;
    c.angle = 90.0f;
    c.angleVar = 180.0f;
    c.life = 3.5f;
    c.lifeVar = 1.0f;
    c.startSize = 28.0f;
    c.startSizeVar = 8.0f;
    c.endSize = 12.0f;
    c.startColor = {0.9f, 0.6f, 0.8f, 1.0f};
    c.startColorVar = {0.1f, 0.3f, 0.2f, 0.2f};
    c.endColor = {0.6f, 0.3f, 0.9f, 0.0f};
    // 200 / 3.5 is about 57 per second, which balances births and deaths at the average lifetime
    // and holds the count near the cap.
    c.emissionRate = static_cast<float>(c.totalParticles) / c.life;
    c.blendFunc = BlendFunc::ADDITIVE;
    return c;
}

ParticleFlower* ParticleFlower::create()
{
    auto* system = new ParticleFlower();
    // Qualified so the call goes straight to the base init, without virtual dispatch. Until
    // autorelease the object is owned here, so failure has to delete it.
    if (system->ParticleSystem::init(defaultConfig(), nullptr)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleConfig ParticleRain::defaultConfig()
{
    ParticleConfig c;
    c.totalParticles = 800;
    c.duration = -1.0f;
    c.mode = ParticleConfig::EmitterMode::Gravity;
    c.gravity = {12.0f, -12.0f};
    c.speed = 150.0f;
    c.speedVar = 30.0f;
    // Angles from -99 to -91 start drops slightly leftwards. The gravity's +12 in x cancels the
    // average drift of about -13 after roughly 1.1 seconds, then pushes them right.
    c.angle = -95.0f;
    c.angleVar = 4.0f;
    // Wide and tall enough that drops appear over the whole screen around a central emitter.
    c.posVar = {720.0f, 320.0f};
    c.life = 4.0f;
    c.startSize = 5.0f;
    c.startSizeVar = 2.0f;
    c.startColor = {0.75f, 0.85f, 1.0f, 0.9f};
    c.endColor = {0.75f, 0.85f, 1.0f, 0.4f};
    // 100 per second for 4 seconds keeps about 400 drops alive, half the cap, so emission does not
    // stall on a full pool.
    c.emissionRate = 100.0f;
    c.blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return c;
}

ParticleRain* ParticleRain::create()
{
    auto* system = new ParticleRain();
    if (system->ParticleSystem::init(defaultConfig(), nullptr)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

}  // namespace engine

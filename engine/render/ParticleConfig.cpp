/*
 * Reads particle emitter settings from a parsed plist and unpacks the picture that may be embedded
 * in it. fromPlist checks the particle count, copies the fields with defaults for missing keys,
 * and hands embedded text to decodeEmbeddedImage, which undoes the Base64 and then any gzip or
 * zlib packing. A bad count or an undecodable picture rejects the whole configuration with a
 * reason, while other missing keys do not.
 */
#include "engine/render/ParticleConfig.h"

#include <zlib.h>

#include "engine/base/Base64.h"
#include "engine/render/Plist.h"

namespace engine {

namespace {

// Judges by the first two bytes alone. The common zlib start 0x78 0x9C reads as 30876, which is 31
// times 996, so it counts as packed; a PNG starts with 0x89, whose low half is 9, so it does not.
bool isPacked(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 2) {
        return false;
    }
    if (bytes[0] == 0x1F && bytes[1] == 0x8B) {
        return true;
    }
    // A zlib header: deflate method, and the check bits make the first two bytes a multiple of 31.
    return (bytes[0] & 0x0F) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

std::optional<std::vector<std::uint8_t>> inflateAll(const std::vector<std::uint8_t>& packed)
{
    // Larger than any particle picture; stops a hostile stream from filling memory.
    constexpr std::size_t kMaxUnpacked = 64u << 20;
    // Zeroed because zlib reads the allocator fields during setup, and null there selects its own
    // allocator.
    z_stream stream{};
    // 15 + 32: a gzip or a zlib header, detected.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return std::nullopt;
    }
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::vector<std::uint8_t> out;
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t used = out.size();
        // Leaving here keeps the status at Z_OK, so the test after the loop refuses the oversized
        // output.
        if (used >= kMaxUnpacked) {
            break;
        }
        out.resize(used + 65536);
        // Set again on every pass, since the resize may have moved the buffer.
        stream.next_out = out.data() + used;
        stream.avail_out = 65536;
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the block to what was written: with 65000 bytes of room left, only 536 are kept.
        // The next pass continues from there.
        out.resize(used + (65536 - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&stream);
    // Only a stream that reached its end marker is accepted; truncated or damaged input gives
    // nothing, not a partial picture. The zlib state has been released by now on either outcome.
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

Color4F readColor(const PlistValue& root, const std::string& prefix, const Color4F& fallback)
{
    // The channel name is appended to the prefix, as in startColorRed, and each channel falls back
    // on its own, so a plist may give only some of them.
    return {root.floatFor(prefix + "Red", fallback.r), root.floatFor(prefix + "Green", fallback.g),
            root.floatFor(prefix + "Blue", fallback.b), root.floatFor(prefix + "Alpha", fallback.a)};
}

}  // namespace

std::optional<Data> decodeEmbeddedImage(const std::string& base64)
{
    std::optional<std::string> text = base64DecodeStrict(base64);
    // Invalid Base64 and text that decodes to nothing are both failures.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    auto bytes = std::make_optional<std::vector<std::uint8_t>>(text->begin(), text->end());
    // Bytes that are not packed are passed on as the picture itself, without a check of their
    // format.
    if (!isPacked(*bytes)) {
        return Data(std::move(*bytes));
    }
    std::optional<std::vector<std::uint8_t>> unpacked = inflateAll(*bytes);
    if (!unpacked || unpacked->empty()) {
        return std::nullopt;
    }
    return Data(std::move(*unpacked));
}

std::optional<ParticleConfig> ParticleConfig::fromPlist(const PlistValue& root, std::string* error)
{
    auto fail = [error](const char* reason) {
        // The reason is optional; callers may pass null and rely on the empty result.
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    if (!root.isDict() || !root.find("maxParticles")) {
        return fail("no maxParticles");
    }
    ParticleConfig c;
    c.totalParticles = root.intFor("maxParticles");
    if (c.totalParticles <= 0 || c.totalParticles > 100000) {
        return fail("maxParticles out of range");
    }
    // Any value other than 1, or a missing key, selects gravity mode.
    c.mode = root.intFor("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.duration = root.floatFor("duration", -1.0f);
    c.life = root.floatFor("particleLifespan");
    c.lifeVar = root.floatFor("particleLifespanVariance");
    // Without an explicit rate, the emitter replaces particles as fast as they expire: 100
    // particles living 2 seconds give 50 a second. A life of zero or less gives rate 0 and avoids
    // the division.
    c.emissionRate = root.find("emissionRate") ? root.floatFor("emissionRate")
                     : c.life > 0.0f           ? static_cast<float>(c.totalParticles) / c.life
                                               : 0.0f;
    c.angle = root.floatFor("angle");
    c.angleVar = root.floatFor("angleVariance");
    c.sourcePosition = {root.floatFor("sourcePositionx"), root.floatFor("sourcePositiony")};
    c.posVar = {root.floatFor("sourcePositionVariancex"), root.floatFor("sourcePositionVariancey")};
    c.startSize = root.floatFor("startParticleSize");
    c.startSizeVar = root.floatFor("startParticleSizeVariance");
    // Missing gives -1 and not 0, so an absent finishing size stays distinct from a size of zero;
    // minRadius below does the same.
    c.endSize = root.floatFor("finishParticleSize", -1.0f);
    c.endSizeVar = root.floatFor("finishParticleSizeVariance");
    c.startSpin = root.floatFor("rotationStart");
    c.startSpinVar = root.floatFor("rotationStartVariance");
    c.endSpin = root.floatFor("rotationEnd");
    c.endSpinVar = root.floatFor("rotationEndVariance");
    c.startColor = readColor(root, "startColor", {1, 1, 1, 1});
    c.startColorVar = readColor(root, "startColorVariance", {0, 0, 0, 0});
    c.endColor = readColor(root, "finishColor", {1, 1, 1, 1});
    c.endColorVar = readColor(root, "finishColorVariance", {0, 0, 0, 0});
    c.gravity = {root.floatFor("gravityx"), root.floatFor("gravityy")};
    c.speed = root.floatFor("speed");
    c.speedVar = root.floatFor("speedVariance");
    c.radialAccel = root.floatFor("radialAcceleration");
    c.radialAccelVar = root.floatFor("radialAccelVariance");
    c.tangentialAccel = root.floatFor("tangentialAcceleration");
    c.tangentialAccelVar = root.floatFor("tangentialAccelVariance");
    c.rotationIsDir = root.boolFor("rotationIsDir");
    // The start radius comes from the maxRadius key and the end radius from minRadius.
    c.startRadius = root.floatFor("maxRadius");
    c.startRadiusVar = root.floatFor("maxRadiusVariance");
    c.endRadius = root.floatFor("minRadius", -1.0f);
    c.endRadiusVar = root.floatFor("minRadiusVariance");
    c.rotatePerSecond = root.floatFor("rotatePerSecond");
    c.rotatePerSecondVar = root.floatFor("rotatePerSecondVariance");
    c.blendFunc = {static_cast<unsigned>(root.intFor("blendFuncSource", 770)),
                   static_cast<unsigned>(root.intFor("blendFuncDestination", 771))};
    c.textureFileName = root.stringFor("textureFileName");
    const std::string embedded = root.stringFor("textureImageData");
    // An embedded picture that cannot be decoded is an error even when a texture file name is
    // present; with no embedded text the image data stays at its default.
    if (!embedded.empty()) {
        std::optional<Data> image = decodeEmbeddedImage(embedded);
        if (!image) {
            return fail("embedded texture data is not gzip+Base64");
        }
        c.textureImageData = std::move(*image);
    }
    return c;
}

}  // namespace engine

/*
 * Writes one particle effect as a property list plus its texture. The texture is encoded once,
 * stored as a file beside the list, and the same bytes are compressed and turned into text for
 * embedding. The emitter's settings are then copied key by key into a PlistDocument, which goes to
 * the pack last. The Pack passed in receives the results; nothing is kept here between calls.
 */
#include "tools/assetgen/ParticleFile.h"

#include <zlib.h>

#include "tools/assetgen/Plist.h"

namespace assetgen {
namespace {

constexpr int kBlendSourceAlpha = 770;          // source alpha
constexpr int kBlendOneMinusSourceAlpha = 771;  // one minus source alpha
constexpr int kBlendOne = 1;

// gzip with zlib's defaults and no file name or time in the header.
Bytes gzip(const Bytes& input)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own; 15 is the
    // largest window and 9 the highest memory level.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after the initialisation. A
    // buffer of that size lets one Z_FINISH call take the whole input.
    Bytes out(deflateBound(&stream, static_cast<uLong>(input.size())) + 32);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the unused end of the buffer, leaving just the bytes deflate produced.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const Bytes& input)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four characters, rounded up: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((input.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < input.size(); i += 3) {
        const std::uint32_t a = input[i];
        // Bytes past the end count as zero and their characters become '='. The single byte 77
        // gives the indices 19 and 16, so "TQ==". Empty input gives an empty string.
        const std::uint32_t b = i + 1 < input.size() ? input[i + 1] : 0;
        const std::uint32_t c = i + 2 < input.size() ? input[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += i + 1 < input.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < input.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

// The array is in red, green, blue, alpha order, while the keys are written alphabetically, hence
// the descending indices.
void addColour(PlistDict& dict, const std::string& prefix, const double rgba[4])
{
    dict.addReal(prefix + "Alpha", rgba[3]);
    dict.addReal(prefix + "Blue", rgba[2]);
    dict.addReal(prefix + "Green", rgba[1]);
    dict.addReal(prefix + "Red", rgba[0]);
}

}  // namespace

void writeParticleFile(Pack& pack, const std::string& plistName, const std::string& textureName, const Canvas& texture,
                       const Emitter& e)
{
    // Keeps the trailing slash: "fx/a.plist" gives "fx/", and a name without a slash gives an
    // empty folder.
    const std::string folder =
        plistName.find('/') == std::string::npos ? "" : plistName.substr(0, plistName.rfind('/') + 1);
    const Bytes png = encodePng(texture);
    pack.addFile(folder + textureName, png);
    pack.addThumbnail("particles", folder + textureName, texture);

    PlistDocument document;
    // A handle into the document's tree, so the document has to outlive it.
    PlistDict d = document.root();
    d.addReal("angle", e.angle);
    d.addReal("angleVariance", e.angleVariance);
    d.addInteger("blendFuncDestination", e.additive ? kBlendOne : kBlendOneMinusSourceAlpha);
    d.addInteger("blendFuncSource", kBlendSourceAlpha);
    d.addReal("duration", e.duration);
    // Without a set rate, the pool is spread over one lifetime: 50 particles living 2 seconds give
    // 25 per second. The life must then not be zero.
    d.addReal("emissionRate", e.emissionRate > 0.0 ? e.emissionRate : e.maxParticles / e.life);
    d.addInteger("emitterType", 0);
    addColour(d, "finishColor", e.finishColor);
    addColour(d, "finishColorVariance", e.finishColorVariance);
    d.addReal("finishParticleSize", e.finishSize);
    d.addReal("finishParticleSizeVariance", e.finishSizeVariance);
    d.addReal("gravityx", e.gravityX);
    d.addReal("gravityy", e.gravityY);
    d.addInteger("maxParticles", e.maxParticles);
    // The radius and rotation-per-second keys are written as zero because the emitter type is
    // fixed to gravity mode.
    d.addReal("maxRadius", 0);
    d.addReal("maxRadiusVariance", 0);
    d.addReal("minRadius", 0);
    d.addReal("particleLifespan", e.life);
    d.addReal("particleLifespanVariance", e.lifeVariance);
    d.addReal("radialAccelVariance", e.radialAccelVariance);
    d.addReal("radialAcceleration", e.radialAcceleration);
    d.addReal("rotatePerSecond", 0);
    d.addReal("rotatePerSecondVariance", 0);
    d.addReal("rotationEnd", e.rotationEnd);
    d.addReal("rotationEndVariance", e.rotationEndVariance);
    d.addReal("rotationStart", e.rotationStart);
    d.addReal("rotationStartVariance", e.rotationStartVariance);
    d.addReal("sourcePositionVariancex", e.positionVarianceX);
    d.addReal("sourcePositionVariancey", e.positionVarianceY);
    d.addReal("sourcePositionx", 0);
    d.addReal("sourcePositiony", 0);
    d.addReal("speed", e.speed);
    d.addReal("speedVariance", e.speedVariance);
    addColour(d, "startColor", e.startColor);
    addColour(d, "startColorVariance", e.startColorVariance);
    d.addReal("startParticleSize", e.startSize);
    d.addReal("startParticleSizeVariance", e.startSizeVariance);
    d.addReal("tangentialAccelVariance", e.tangentialAccelVariance);
    d.addReal("tangentialAcceleration", e.tangentialAcceleration);
    // The bare name, without the folder, since the texture lies next to the list.
    d.addString("textureFileName", textureName);
    d.addString("textureImageData", base64(gzip(png)));
    pack.addFile(plistName, document.toBytes());
}

}  // namespace assetgen

#include "Http/ORVAssetChecks.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/platform/DynamicLibrary.h"

#if __has_include(<lame/lame.h>) && !defined(__EMSCRIPTEN__)
#include <lame/lame.h>
#define GLINTRAIL_MP3_CHECK 1
#else
#define GLINTRAIL_MP3_CHECK 0
#endif

namespace orvgames::assetchecks {

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t bigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
std::uint32_t littleEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}
std::uint16_t littleEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[1] << 8) | p[0]);
}

bool fail(std::string* whyNot, const char* reason)
{
    *whyNot = reason;
    return false;
}

#if GLINTRAIL_MP3_CHECK
// LAME's decoder, opened at the first sound checked: the game itself never decodes MP3 with it.
struct Mp3Decoder {
    decltype(&hip_decode_init) init = nullptr;
    decltype(&hip_decode) decode = nullptr;
    decltype(&hip_decode_exit) exit = nullptr;
    bool ready = false;

    static const Mp3Decoder& shared()
    {
        static const Mp3Decoder decoder = [] {
            Mp3Decoder opened;
            static const engine::DynamicLibrary library("libmp3lame.so.0", "package check");
            opened.ready = library.isOpen() && library.find("hip_decode_init", opened.init) &&
                           library.find("hip_decode", opened.decode) && library.find("hip_decode_exit", opened.exit);
            return opened;
        }();
        return decoder;
    }
};
#endif

// An ID3v2 tag's length in front of the stream, 0 without one.
std::size_t id3Length(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 10 || std::memcmp(bytes, "ID3", 3) != 0) {
        return 0;
    }
    const std::size_t body = (std::size_t{bytes[6] & 0x7Fu} << 21) | (std::size_t{bytes[7] & 0x7Fu} << 14) |
                             (std::size_t{bytes[8] & 0x7Fu} << 7) | (bytes[9] & 0x7Fu);
    return 10 + body + ((bytes[5] & 0x10) ? 10 : 0);
}

}  // namespace

bool isFont(const engine::Data& data, std::string* whyNot)
{
    const std::uint8_t* bytes = data.getBytes();
    const std::size_t size = data.getSize();
    if (size < 12) {
        return fail(whyNot, "too short for a font");
    }
    const std::uint32_t version = bigEndian32(bytes);
    if (version != 0x00010000u && std::memcmp(bytes, "true", 4) != 0 && std::memcmp(bytes, "OTTO", 4) != 0) {
        return fail(whyNot, "not a TrueType or OpenType font");
    }
    const std::size_t tableCount = bigEndian16(bytes + 4);
    if (tableCount == 0 || tableCount > 256 || 12 + tableCount * 16 > size) {
        return fail(whyNot, "its table directory does not fit in the file");
    }
    std::set<std::string> tags;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const std::uint8_t* record = bytes + 12 + i * 16;
        const std::uint64_t offset = bigEndian32(record + 8);
        const std::uint64_t length = bigEndian32(record + 12);
        if (offset + length > size) {
            return fail(whyNot, "a table lies outside the file");
        }
        const std::string tag(reinterpret_cast<const char*>(record), 4);
        if (tag == "head" && (length < 54 || bigEndian32(bytes + offset + 12) != 0x5F0F3CF5u ||
                              bigEndian16(bytes + offset + 18) < 16 || bigEndian16(bytes + offset + 18) > 16384)) {
            return fail(whyNot, "its head table is damaged");
        }
        tags.insert(tag);
    }
    for (const char* needed : {"cmap", "head", "hhea", "hmtx", "maxp"}) {
        if (!tags.contains(needed)) {
            return fail(whyNot, "a table a font needs is missing");
        }
    }
    if (!(tags.contains("glyf") && tags.contains("loca")) && !tags.contains("CFF ")) {
        return fail(whyNot, "it has no glyphs");
    }
    return true;
}

bool isMp3Sound(const engine::Data& data, std::string* whyNot)
{
#if !GLINTRAIL_MP3_CHECK
    (void)data;
    return fail(whyNot, "no MP3 decoder to check it with");
#else
    const Mp3Decoder& decoder = Mp3Decoder::shared();
    if (!decoder.ready) {
        return fail(whyNot, "no MP3 decoder to check it with");
    }
    const std::uint8_t* bytes = data.getBytes();
    const std::size_t size = data.getSize();
    std::size_t at = id3Length(bytes, size);
    if (at >= size) {
        return fail(whyNot, "no sound after its tag");
    }
    hip_t hip = decoder.init();
    if (!hip) {
        return fail(whyNot, "the MP3 decoder did not start");
    }
    // Small steps keep what one step may decode (frames of at least 24 bytes, 1152 samples
    // each) inside the buffers.
    constexpr std::size_t kStep = 512;
    std::vector<short> left(1152 * (kStep / 24 + 2));
    std::vector<short> right(left.size());
    long samples = 0;
    bool broken = false;
    while (at < size && !broken) {
        const std::size_t length = std::min(kStep, size - at);
        const int decoded =
            decoder.decode(hip, const_cast<unsigned char*>(bytes + at), length, left.data(), right.data());
        broken = decoded < 0;
        samples += decoded > 0 ? decoded : 0;
        at += length;
    }
    decoder.exit(hip);
    if (broken) {
        return fail(whyNot, "it does not decode as MP3");
    }
    return samples > 0 || fail(whyNot, "it holds no MP3 sound");
#endif
}

bool isWavSound(const engine::Data& data, std::string* whyNot)
{
    const std::uint8_t* bytes = data.getBytes();
    const std::size_t size = data.getSize();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return fail(whyNot, "not a RIFF WAVE file");
    }
    bool format = false;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint64_t length = littleEndian32(bytes + at + 4);
        const std::uint8_t* body = bytes + at + 8;
        if (at + 8 + length > size) {
            return fail(whyNot, "a chunk lies outside the file");
        }
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
            if (length < 16) {
                return fail(whyNot, "its format chunk is too short");
            }
            const unsigned kind = littleEndian16(body);
            const unsigned channels = littleEndian16(body + 2);
            const std::uint32_t rate = littleEndian32(body + 4);
            const unsigned bits = littleEndian16(body + 14);
            format = (kind == 1 || kind == 3 || kind == 0xFFFE) && channels >= 1 && channels <= 8 && rate >= 1000 &&
                     rate <= 384000 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!format) {
                return fail(whyNot, "its sound format is not one that plays");
            }
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            return format || fail(whyNot, "its samples come before their format");
        }
        at += 8 + length + (length & 1);
    }
    return fail(whyNot, "it holds no samples");
}

}  // namespace orvgames::assetchecks

/*
 * Turns synthesised float samples into finished MP3 or WAV bytes held in memory. Both encoders
 * first bring the samples to 16 bits through toPcm; the MP3 path then feeds LAME, while the WAV
 * path writes its header by hand with the little-endian helpers.
 */
#include "tools/assetgen/AudioFile.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {
namespace {

// Samples beyond full scale are clamped, since they would not fit a short. The range is symmetric:
// 1.0 gives 32767, -1.0 gives -32767, and 0.5 rounds to 16384.
std::vector<short> toPcm(const Sound& sound)
{
    std::vector<short> pcm(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        pcm[i] = static_cast<short>(std::lround(std::clamp(sound[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

// Lowest byte first, whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void put32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// A `right` that is not empty must be at least as long as `left`, whose length sets how many
// samples are read from both. The result is empty if LAME rejects the settings.
Bytes encodeMp3(const Sound& left, const Sound& right, int kilobitsPerSecond)
{
    const bool stereo = !right.empty();
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, stereo ? 2 : 1);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame, kilobitsPerSecond);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    Bytes out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    const std::vector<short> l = toPcm(left);
    const std::vector<short> r = stereo ? toPcm(right) : l;
    const int samples = static_cast<int>(l.size());
    // LAME's worst case is 1.25 bytes per sample plus 7200; the rest is spare room. One second at
    // 44100 samples would get 55125 + 7200 + 16384 = 78709 bytes.
    Bytes buffer(static_cast<std::size_t>(samples) * 5 / 4 + 7200 + 16384);
    int written = lame_encode_buffer(lame, l.data(), r.data(), samples, buffer.data(), static_cast<int>(buffer.size()));
    if (written >= 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    // Samples still held inside the encoder come out here. The buffer can be reused because its
    // first contents are already copied to `out`.
    written = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (written >= 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    // The first frame was kept free for the info frame, which is only known now.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size())
        std::memcpy(out.data(), tag, tagSize);
    lame_close(lame);
    return out;
}

Bytes encodeWav(const Sound& mono)
{
    const std::vector<short> pcm = toPcm(mono);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    Bytes out;
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 100
    // samples it is 236, the data size is 200 and the result is 244 bytes long.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataSize);
    for (short s : pcm)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace assetgen

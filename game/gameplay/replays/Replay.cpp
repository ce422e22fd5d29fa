#include "gameplay/replays/Replay.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace replayfile {
namespace {

constexpr char kMagic[] = "GLINTRAIL REPLAY\n";
constexpr std::size_t kMagicLength = sizeof(kMagic) - 1;
constexpr std::uint32_t kFormat = 1;
// Far above any game (an hour at 60 frames a second is 216,000 frames); a larger claim is damage.
constexpr std::uint32_t kMaxBodyBytes = 256u * 1024u * 1024u;

// Little-endian, whatever the machine.
class Writer {
public:
    void u8(unsigned value) { _bytes.push_back(static_cast<char>(value & 0xFFu)); }
    void u32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            u8((value >> shift) & 0xFFu);
        }
    }
    void i32(int value) { u32(static_cast<std::uint32_t>(value)); }
    void u64(std::uint64_t value)
    {
        u32(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void f32(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void text(const std::string& value)
    {
        u32(static_cast<std::uint32_t>(value.size()));
        _bytes += value;
    }
    std::string& bytes() { return _bytes; }

private:
    std::string _bytes;
};

// Every read past the end leaves `ok` false and reads zeros, so a cut body is found once at the end.
class Reader {
public:
    explicit Reader(const std::string& bytes, std::size_t at = 0) : _bytes(bytes), _at(at) {}
    unsigned u8()
    {
        if (_at >= _bytes.size()) {
            ok = false;
            return 0;
        }
        return static_cast<unsigned char>(_bytes[_at++]);
    }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(u8()) << shift;
        }
        return value;
    }
    int i32() { return static_cast<int>(u32()); }
    std::uint64_t u64()
    {
        const std::uint64_t low = u32();
        return low | static_cast<std::uint64_t>(u32()) << 32;
    }
    float f32()
    {
        const std::uint32_t bits = u32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string text()
    {
        const std::uint32_t length = u32();
        if (length > _bytes.size() - std::min(_at, _bytes.size())) {
            ok = false;
            return {};
        }
        std::string value = _bytes.substr(_at, length);
        _at += length;
        return value;
    }
    std::size_t position() const { return _at; }
    bool atEnd() const { return _at == _bytes.size(); }

    bool ok = true;

private:
    const std::string& _bytes;
    std::size_t _at;
};

void writeController(Writer& out, const engine::GameController::State& state)
{
    out.i32(state.connected);
    std::uint32_t down = 0;
    for (std::size_t i = 0; i < state.down.size(); ++i) {
        down |= state.down[i] ? 1u << i : 0u;
    }
    out.u32(down);
    for (unsigned presses : state.presses) {
        out.u32(presses);
    }
    out.f32(state.leftStick.x);
    out.f32(state.leftStick.y);
    out.u8(state.inUse ? 1 : 0);
}

engine::GameController::State readController(Reader& in)
{
    engine::GameController::State state;
    state.connected = in.i32();
    const std::uint32_t down = in.u32();
    for (std::size_t i = 0; i < state.down.size(); ++i) {
        state.down[i] = (down >> i) & 1u;
    }
    for (unsigned& presses : state.presses) {
        presses = in.u32();
    }
    state.leftStick.x = in.f32();
    state.leftStick.y = in.f32();
    state.inUse = in.u8() != 0;
    return state;
}

void writeInput(Writer& out, const engine::EventDispatcher::QueuedInput& input)
{
    out.u8(static_cast<unsigned>(input.kind));
    out.u8(static_cast<unsigned>(input.code));
    out.i32(input.touchId);
    out.f32(input.location.x);
    out.f32(input.location.y);
    out.i32(static_cast<int>(input.keyCode));
    out.u8(input.pressed ? 1 : 0);
    out.f32(input.scrollY);
    out.u8(static_cast<unsigned>(input.source));
}

engine::EventDispatcher::QueuedInput readInput(Reader& in)
{
    engine::EventDispatcher::QueuedInput input{};
    input.kind = static_cast<engine::EventDispatcher::QueuedInput::Kind>(in.u8());
    input.code = static_cast<engine::EventTouch::EventCode>(in.u8());
    input.touchId = in.i32();
    input.location.x = in.f32();
    input.location.y = in.f32();
    input.keyCode = static_cast<engine::EventKeyboard::KeyCode>(in.i32());
    input.pressed = in.u8() != 0;
    input.scrollY = in.f32();
    input.source = static_cast<engine::EventKeyboard::Source>(in.u8());
    return input;
}

std::string encodeBody(const Replay& replay)
{
    Writer out;
    out.i32(replay.level);
    out.u64(static_cast<std::uint64_t>(replay.boardSeed));
    out.f32(replay.frameSize.width);
    out.f32(replay.frameSize.height);
    for (int count : replay.stock) {
        out.i32(count);
    }
    out.i32(replay.gold);
    out.text(replay.outcome);
    out.i32(replay.score);
    out.u8(replay.demonstration ? 1 : 0);
    out.u32(static_cast<std::uint32_t>(replay.frames.size()));
    for (const Replay::Frame& frame : replay.frames) {
        out.f32(frame.dt);
        out.u8(frame.controller ? 1 : 0);
        if (frame.controller) {
            writeController(out, *frame.controller);
        }
        out.u32(static_cast<std::uint32_t>(frame.input.size()));
        for (const auto& input : frame.input) {
            writeInput(out, input);
        }
    }
    return std::move(out.bytes());
}

std::optional<Replay> decodeBody(const std::string& body)
{
    Reader in(body);
    Replay replay;
    replay.level = in.i32();
    replay.boardSeed = static_cast<long>(in.u64());
    replay.frameSize.width = in.f32();
    replay.frameSize.height = in.f32();
    for (int& count : replay.stock) {
        count = in.i32();
    }
    replay.gold = in.i32();
    replay.outcome = in.text();
    replay.score = in.i32();
    replay.demonstration = in.u8() != 0;
    const std::uint32_t frames = in.u32();
    // Each frame takes at least its step and two counts.
    if (!in.ok || frames > body.size() / 9) {
        return std::nullopt;
    }
    replay.frames.resize(frames);
    for (Replay::Frame& frame : replay.frames) {
        frame.dt = in.f32();
        if (in.u8() != 0) {
            frame.controller = readController(in);
        }
        const std::uint32_t inputs = in.u32();
        if (!in.ok || inputs > body.size()) {
            return std::nullopt;
        }
        frame.input.reserve(inputs);
        for (std::uint32_t i = 0; i < inputs; ++i) {
            frame.input.push_back(readInput(in));
        }
    }
    if (!in.ok || !in.atEnd()) {
        return std::nullopt;
    }
    return replay;
}

}  // namespace

std::string encode(const Replay& replay)
{
    const std::string body = encodeBody(replay);
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    Writer out;
    out.bytes() = kMagic;
    out.u32(kFormat);
    out.text(replay.gameVersion);
    out.u32(static_cast<std::uint32_t>(body.size()));
    out.u32(static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size()))));
    out.text(packed);
    return std::move(out.bytes());
}

std::optional<Replay> decode(const std::string& bytes, const std::string& thisVersion, std::string* error)
{
    const auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    if (bytes.compare(0, kMagicLength, kMagic) != 0) {
        return fail("not a Glintrail replay");
    }
    Reader in(bytes, kMagicLength);
    const std::uint32_t format = in.u32();
    const std::string version = in.text();
    if (!in.ok) {
        return fail("the replay is damaged (cut short)");
    }
    if (format != kFormat || version != thisVersion) {
        return fail("the replay was recorded by Glintrail " + version + " and this is " + thisVersion +
                    ": its games play only in the version that recorded them");
    }
    const std::uint32_t bodySize = in.u32();
    const std::uint32_t checksum = in.u32();
    const std::string packed = in.text();
    if (!in.ok || !in.atEnd() || bodySize > kMaxBodyBytes ||
        crc32(0L, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size())) != checksum) {
        return fail("the replay is damaged (its checksum does not match)");
    }
    std::string body(bodySize, '\0');
    uLongf unpackedSize = bodySize;
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &unpackedSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        unpackedSize != bodySize) {
        return fail("the replay is damaged (it does not unpack)");
    }
    std::optional<Replay> replay = decodeBody(body);
    if (!replay) {
        return fail("the replay is damaged (its frames do not read)");
    }
    replay->gameVersion = version;
    return replay;
}

bool write(const std::string& path, const Replay& replay, std::string* error)
{
    // Written beside and renamed over, so a reader never meets half a file.
    const std::string partial = path + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << encode(replay);
        if (!file.flush()) {
            if (error) {
                *error = "cannot write " + partial;
            }
            std::remove(partial.c_str());
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        if (error) {
            *error = "cannot write " + path;
        }
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

std::optional<Replay> read(const std::string& path, const std::string& thisVersion, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = "cannot open " + path;
        }
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return decode(bytes, thisVersion, error);
}

}  // namespace replayfile

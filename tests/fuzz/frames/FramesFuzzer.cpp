// Feeds arbitrary bytes to the receive path: the frame checker, the decoder of every type, and
// the buffer that assembles frames from chunks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "Server/Buffer.h"
#include "Server/FrameReader.h"
#include "Server/ProtoFrame.h"

namespace {

void takeAll(orvgames::Buffer& buffer)
{
    orvgames::takeCompleteFrames(buffer, [](ProtobufCMessage* message, int) {
        // Packing walks every field the decoder filled in.
        std::vector<std::uint8_t> packed(protobuf_c_message_get_packed_size(message));
        protobuf_c_message_pack(message, packed.data());
        protobuf_c_message_free_unpacked(message, nullptr);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;

    orvgames::Buffer buffer;
    if ((mode & 1) == 0) {
        // Raw bytes in chunks whose sizes come from the mode byte.
        const std::size_t chunk = 1 + (mode >> 1);
        for (std::size_t at = 0; at < restSize; at += chunk) {
            const std::size_t length = restSize - at < chunk ? restSize - at : chunk;
            buffer.append(reinterpret_cast<const char*>(rest + at), length);
            takeAll(buffer);
        }
        return 0;
    }
    // A well-formed frame around an arbitrary body, so the decoders see what checksums would hide.
    const std::uint32_t type = mode >> 1;
    const std::size_t length = restSize + orvgames::kFrameOverhead;
    std::vector<std::uint8_t> frame(length);
    const std::uint32_t header = type << 22 | static_cast<std::uint32_t>(length & 0x3FFFFF);
    for (int i = 0; i < 4; ++i) {
        frame[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(header >> (8 * i));
    }
    std::memcpy(frame.data() + 4, rest, restSize);
    const auto sum = static_cast<std::uint32_t>(adler32(1, frame.data(), static_cast<uInt>(length - 4)));
    for (int i = 0; i < 4; ++i) {
        frame[length - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
    }
    buffer.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    takeAll(buffer);
    return 0;
}

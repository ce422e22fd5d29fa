/*
 * Turns protobuf messages into checksummed frames and back. On the way out, a table lookup ties
 * the type number to its descriptor, the body is packed behind room for the header, and buildFrame
 * then fills in header and trailer. On the way in, checkFrame tests size, completeness and
 * checksum in that order before the body is decoded. No state is kept between calls, and each
 * successful result is a heap object that passes to the caller.
 */
#include "Server/ProtoFrame.h"

#include <cstdlib>

#include <zlib.h>

#include "proto/promotion.pb-c.h"

namespace {

struct TypeEntry {
    int type;
    const ProtobufCMessageDescriptor* descriptor;
    bool decodable;
};

// The same table at both ends; 8 is unassigned and 11 is only ever sent.
const TypeEntry kTypes[] = {
    {kMessageTypeClientLogin, &client_login__descriptor, true},
    {kMessageTypeClientLoginResult, &client_login_result__descriptor, true},
    {kMessageTypeGetLeaderBoard, &get_leader_board__descriptor, true},
    {kMessageTypeGetLeaderBoardResult, &get_leader_board_result__descriptor, true},
    {kMessageTypeGetPopupData, &get_popup_data__descriptor, true},
    {kMessageTypeGetPopupDataResult, &get_popup_data_result__descriptor, true},
    {kMessageTypeSysMessage, &sys_message__descriptor, true},
    {kMessageTypeGetConfig, &get_config__descriptor, true},
    {kMessageTypeGetConfigResult, &get_config_result__descriptor, true},
    {kMessageTypeSendTrackingData, &send_tracking_data__descriptor, false},
};

const TypeEntry* findType(int type)
{
    for (const TypeEntry& entry : kTypes) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

// Assembling byte by byte works at any alignment and on any host byte order. The casts come before
// the shifts because a byte of 128 or more, promoted to int, would overflow when shifted by 24.
std::uint32_t readWord(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void writeWord(unsigned char* bytes, std::uint32_t word)
{
    bytes[0] = static_cast<unsigned char>(word);
    bytes[1] = static_cast<unsigned char>(word >> 8);
    bytes[2] = static_cast<unsigned char>(word >> 16);
    bytes[3] = static_cast<unsigned char>(word >> 24);
}

std::uint32_t checksum(const unsigned char* bytes, std::size_t length)
{
    return static_cast<std::uint32_t>(adler32(1, bytes, static_cast<uInt>(length)));
}

}  // namespace

unsigned char* protobuf_get_package_buffer(unsigned int* frameLength, ProtobufCMessage* message, int type)
{
    const TypeEntry* entry = findType(type);
    // Comparing descriptors stops a message from being packed under another type's number, which
    // the receiver would decode with the wrong layout.
    if (entry == nullptr || message == nullptr || message->descriptor != entry->descriptor) {
        return nullptr;
    }
    const std::size_t size = protobuf_c_message_get_packed_size(message);
    // A longer frame would not survive the 22-bit length field.
    if (size > orvgames::kMaxFrameLength - orvgames::kFrameOverhead) {
        return nullptr;
    }
    auto* area = static_cast<unsigned char*>(std::malloc(size + orvgames::kFrameOverhead));
    if (area == nullptr) {
        return nullptr;
    }
    if (protobuf_c_message_pack(message, area + orvgames::kFrameHeaderSize) != size) {
        std::free(area);
        return nullptr;
    }
    *frameLength = static_cast<unsigned int>(size + orvgames::kFrameOverhead);
    return area;
}

ProtobufCMessage* protobuf_internal_get_message(int type, const unsigned char* body, int bodyLength)
{
    // A type can be known and still be refused here: type 11 has a table entry so that it can be
    // built, but it is not decodable.
    const TypeEntry* entry = findType(type);
    if (entry == nullptr || !entry->decodable || bodyLength < 0) {
        return nullptr;
    }
    return protobuf_c_message_unpack(entry->descriptor, nullptr, static_cast<std::size_t>(bodyLength), body);
}

namespace orvgames {

unsigned char* buildFrame(ProtobufCMessage* message, int type, unsigned int* frameLength)
{
    unsigned int length = 0;
    unsigned char* frame = protobuf_get_package_buffer(&length, message, type);
    if (frame == nullptr) {
        return nullptr;
    }
    // Header first, since the checksum covers it. For type 9 with a 20-byte body the length is 28,
    // the header is 9 << 22 | 28 = 0x0240001C, stored as 1C 00 40 02, and the trailer at offset 24
    // covers bytes 0 to 23.
    writeWord(frame, static_cast<std::uint32_t>(type) << 22 | (length & 0x3FFFFFu));
    writeWord(frame + length - 4, checksum(frame, length - 4));
    *frameLength = length;
    return frame;
}

FrameCheck checkFrame(const unsigned char* bytes, std::size_t readable)
{
    FrameCheck check;
    if (readable < kFrameOverhead) {
        return check;
    }
    const std::uint32_t header = readWord(bytes);
    const std::size_t length = header & 0x3FFFFFu;
    check.length = length;
    check.type = static_cast<int>(header >> 22);
    // Tested before waiting for more bytes, since an impossible length could never be completed.
    // It also guards the subtractions below: a length of 5 minus the overhead of 8 would wrap
    // around.
    if (length < kFrameOverhead || length > kMaxFrameLength) {
        check.status = FrameStatus::kNotAccepted;
        return check;
    }
    if (readable < length) {
        return check;
    }
    if (readWord(bytes + length - 4) != checksum(bytes, length - 4)) {
        check.status = FrameStatus::kBad;
        return check;
    }
    check.message =
        protobuf_internal_get_message(check.type, bytes + kFrameHeaderSize, static_cast<int>(length - kFrameOverhead));
    // A frame with a correct checksum is still bad when its type is unknown or not decodable, or
    // its body does not parse.
    check.status = check.message != nullptr ? FrameStatus::kGood : FrameStatus::kBad;
    return check;
}

}  // namespace orvgames

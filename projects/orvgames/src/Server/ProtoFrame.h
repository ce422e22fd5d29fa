#pragma once

#include <cstddef>
#include <cstdint>

#include <protobuf-c/protobuf-c.h>

// Frames on the promotion connection: a little-endian header word (bits 0-21 the whole frame
// length, bits 22-31 the message type), the protobuf body, and an Adler-32 trailer over header
// and body.

enum MessageType : int {
    kMessageTypeClientLogin = 1,
    kMessageTypeClientLoginResult = 2,
    kMessageTypeGetLeaderBoard = 3,
    kMessageTypeGetLeaderBoardResult = 4,
    kMessageTypeGetPopupData = 5,
    kMessageTypeGetPopupDataResult = 6,
    kMessageTypeSysMessage = 7,
    kMessageTypeGetConfig = 9,
    kMessageTypeGetConfigResult = 10,
    kMessageTypeSendTrackingData = 11,
};

// A newly malloc'd area of *frameLength bytes with the body packed at offset 4; header and
// trailer are left for the caller. Null for a type that cannot be built, a message of another
// type, or a body that would not fit the 22-bit length.
unsigned char* protobuf_get_package_buffer(unsigned int* frameLength, ProtobufCMessage* message, int type);

// The decoded body, owned by the caller (protobuf_c_message_free_unpacked), or null when the
// type is not decodable or the body does not decode.
ProtobufCMessage* protobuf_internal_get_message(int type, const unsigned char* body, int bodyLength);

namespace orvgames {

inline constexpr std::size_t kFrameHeaderSize = 4;
inline constexpr std::size_t kFrameOverhead = 8;  // header + trailer
inline constexpr std::size_t kMaxFrameLength = 0x3FFFFE;

// A complete frame in a malloc'd area (released with free), or null as for
// protobuf_get_package_buffer.
unsigned char* buildFrame(ProtobufCMessage* message, int type, unsigned int* frameLength);

enum class FrameStatus {
    kIncomplete,   // fewer bytes than the header or the frame length: wait for more
    kNotAccepted,  // the length is outside 8 ... kMaxFrameLength; the bytes stay where they are
    kGood,         // decoded; the caller owns `message` and consumes `length` bytes
    kBad,          // checksum mismatch, undecodable type or body: the connection ends
};

struct FrameCheck {
    FrameStatus status = FrameStatus::kIncomplete;
    std::size_t length = 0;
    int type = 0;
    ProtobufCMessage* message = nullptr;
};

// Checks and decodes the frame at the front of `bytes`.
FrameCheck checkFrame(const unsigned char* bytes, std::size_t readable);

}  // namespace orvgames

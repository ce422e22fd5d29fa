#pragma once

#include <cstddef>
#include <functional>

#include <protobuf-c/protobuf-c.h>

#include "Server/Buffer.h"
#include "Server/ProtoFrame.h"

namespace orvgames {

// Bytes the receive loop asks for in one receive.
inline constexpr std::size_t kReceiveChunk = 204800;

// Hands every complete frame at the front of the buffer to `deliver` (which takes ownership of
// the message), in order, and consumes it. Gives false when the connection must end: a bad frame,
// or more bytes waiting than the largest frame can hold, so a sender of garbage cannot grow the
// buffer without end.
bool takeCompleteFrames(Buffer& buffer, const std::function<void(ProtobufCMessage* message, int type)>& deliver);

}  // namespace orvgames

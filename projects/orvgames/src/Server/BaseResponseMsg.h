#pragma once

#include <protobuf-c/protobuf-c.h>

namespace orvgames {

// One delivery from the socket thread to the main thread. Owns its message until released.
struct BaseResponseMsg {
    static constexpr int kConnectionEstablished = 0;
    static constexpr int kConnectionLost = -1;  // failed to connect, or the connection ended

    BaseResponseMsg(ProtobufCMessage* decoded, int messageType) : message(decoded), type(messageType) {}
    ~BaseResponseMsg()
    {
        if (message != nullptr) {
            protobuf_c_message_free_unpacked(message, nullptr);
        }
    }
    BaseResponseMsg(const BaseResponseMsg&) = delete;
    BaseResponseMsg& operator=(const BaseResponseMsg&) = delete;

    ProtobufCMessage* release()
    {
        ProtobufCMessage* taken = message;
        message = nullptr;
        return taken;
    }

    ProtobufCMessage* message;  // null for connection events
    int type;                   // the message type when positive
};

}  // namespace orvgames

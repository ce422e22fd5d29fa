#include "Server/FrameReader.h"

namespace orvgames {

bool takeCompleteFrames(Buffer& buffer, const std::function<void(ProtobufCMessage* message, int type)>& deliver)
{
    for (;;) {
        const FrameCheck check =
            checkFrame(reinterpret_cast<const unsigned char*>(buffer.peek()), buffer.readableBytes());
        if (check.status == FrameStatus::kBad) {
            return false;
        }
        if (check.status != FrameStatus::kGood) {
            break;
        }
        buffer.retrieve(check.length);
        deliver(check.message, check.type);
    }
    // What is left is one incomplete frame, so it is shorter than the largest frame unless its
    // header was never acceptable.
    return buffer.readableBytes() <= kMaxFrameLength;
}

}  // namespace orvgames

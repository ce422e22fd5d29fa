/*
 * Checks how received bytes are cut into frames and how Buffer manages its room. The frame tests
 * build real frames, append them to a Buffer in chosen pieces and let takeCompleteFrames() hand
 * each decoded message to a callback, which Deliveries records. Bytes of an unfinished frame stay
 * in the Buffer for the next call. A result of true means the connection may go on, also when
 * nothing was complete; false means it has to end.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Server/Buffer.h"
#include "Server/FrameReader.h"
#include "proto/promotion.pb-c.h"

using namespace orvgames;

namespace {

std::string frameOf(ProtobufCMessage* message, int type)
{
    unsigned int length = 0;
    unsigned char* frame = buildFrame(message, type, &length);
    // The length is needed because frames contain zero bytes; the malloc'ed frame is copied so it
    // can be freed here.
    std::string bytes(reinterpret_cast<const char*>(frame), length);
    std::free(frame);
    return bytes;
}

std::string sysMessageFrame(int index)
{
    SysMessage notice;
    sys_message__init(&notice);
    // A field of the message itself, unrelated to the frame type in the header, which is 7 for
    // this message.
    notice.type = 3;
    notice.index = index;
    return frameOf(&notice.base, kMessageTypeSysMessage);
}

struct Deliveries {
    std::vector<std::pair<int, int>> received;  // (type, SysMessage index or -1)
    bool take(Buffer& buffer)
    {
        return takeCompleteFrames(buffer, [this](ProtobufCMessage* message, int type) {
            // The cast works because a generated struct begins with its ProtobufCMessage base; the
            // type is tested first since other messages have no such index.
            const int index = type == kMessageTypeSysMessage ? reinterpret_cast<SysMessage*>(message)->index : -1;
            received.emplace_back(type, index);
            // The callback owns the message, so it frees it, after the index has been read.
            protobuf_c_message_free_unpacked(message, nullptr);
        });
    }
};

}  // namespace

TEST(FrameReader, AFrameSplitAtAnyByteIsDeliveredOnceWhenItsLastByteArrives)
{
    const std::string frame = sysMessageFrame(41);
    // Both parts are non-empty for each split, and the cuts fall inside the header, the body and
    // the checksum in turn.
    for (std::size_t split = 1; split < frame.size(); ++split) {
        Buffer buffer;
        Deliveries deliveries;
        buffer.append(frame.data(), split);
        ASSERT_TRUE(deliveries.take(buffer));
        EXPECT_TRUE(deliveries.received.empty()) << "split " << split;
        buffer.append(frame.data() + split, frame.size() - split);
        ASSERT_TRUE(deliveries.take(buffer));
        EXPECT_EQ(deliveries.received, (std::vector<std::pair<int, int>>{{kMessageTypeSysMessage, 41}}))
            << "split " << split;
        EXPECT_EQ(buffer.readableBytes(), 0u);
    }
}

TEST(FrameReader, EveryCompleteFrameOfOneReceiveIsTakenInOrder)
{
    const std::string third = sysMessageFrame(3);
    // Five bytes of the third frame are its four-byte header and one more, so its length is known
    // but the frame is not complete.
    const std::string chunk = sysMessageFrame(1) + sysMessageFrame(2) + third.substr(0, 5);
    Buffer buffer;
    Deliveries deliveries;
    buffer.append(chunk.data(), chunk.size());
    ASSERT_TRUE(deliveries.take(buffer));
    EXPECT_EQ(deliveries.received, (std::vector<std::pair<int, int>>{{7, 1}, {7, 2}}));
    EXPECT_EQ(buffer.readableBytes(), 5u);

    buffer.append(third.data() + 5, third.size() - 5);
    ASSERT_TRUE(deliveries.take(buffer));
    EXPECT_EQ(deliveries.received.back(), (std::pair<int, int>{7, 3}));
}

TEST(FrameReader, AChecksumMismatchEndsTheConnectionAndDeliversNothingOfThatFrame)
{
    std::string bad = sysMessageFrame(9);
    // The last byte belongs to the checksum, so length and body stay intact and only the
    // comparison fails.
    bad.back() ^= 1;
    // Frame 8 was already handed over when the bad one is met; frame 10 is good but comes after it
    // and is never reached.
    const std::string chunk = sysMessageFrame(8) + bad + sysMessageFrame(10);
    Buffer buffer;
    Deliveries deliveries;
    buffer.append(chunk.data(), chunk.size());
    EXPECT_FALSE(deliveries.take(buffer));
    EXPECT_EQ(deliveries.received, (std::vector<std::pair<int, int>>{{7, 8}}));
}

TEST(FrameReader, AnUnacceptableHeaderWaitsUntilMoreThanTheLargestFrameIsBuffered)
{
    Buffer buffer;
    Deliveries deliveries;
    // The type sits above a 22-bit length, so this is type 10 with length 4, less than the 8 bytes
    // that header and checksum alone take.
    const std::uint32_t header = 10u << 22 | 4u;
    buffer.append(reinterpret_cast<const char*>(&header), 4);
    // Header and filler together make exactly kMaxFrameLength bytes, the last amount that is still
    // tolerated; the single byte added later tips it over.
    const std::string filler(kMaxFrameLength - 4, 'x');
    buffer.append(filler.data(), filler.size());
    EXPECT_TRUE(deliveries.take(buffer));
    EXPECT_EQ(buffer.readableBytes(), kMaxFrameLength);

    buffer.append("x", 1);
    EXPECT_FALSE(deliveries.take(buffer));
    EXPECT_TRUE(deliveries.received.empty());
}

TEST(Buffer, StartsWithAReservedFrontAndReusesConsumedRoomBeforeGrowing)
{
    Buffer buffer;
    EXPECT_EQ(buffer.prependableBytes(), 8u);
    EXPECT_EQ(buffer.writableBytes(), 1024u);
    EXPECT_EQ(buffer.readableBytes(), 0u);

    const std::string text(1000, 'a');
    buffer.append(text.data(), text.size());
    buffer.retrieve(990);
    EXPECT_EQ(buffer.readableBytes(), 10u);
    // The 8 reserved bytes plus the 990 consumed ones.
    EXPECT_EQ(buffer.prependableBytes(), 998u);

    // 24 writable + 998 consumed is room enough for 500: the readable bytes move to the front.
    buffer.append(text.data(), 500);
    EXPECT_EQ(buffer.prependableBytes(), 8u);
    EXPECT_EQ(buffer.readableBytes(), 510u);
    // The storage is still 8 + 1024 = 1032 bytes; less the front and the readable bytes, 514 are
    // left.
    EXPECT_EQ(buffer.writableBytes(), 1032u - 8u - 510u);
    EXPECT_EQ(std::string(buffer.peek(), 10), std::string(10, 'a'));

    // Not room enough: the storage grows to writer + len.
    buffer.makeSpace(2000);
    // The writer stands at 8 + 510 = 518, so the storage becomes 2518 bytes and exactly 2000 are
    // writable.
    EXPECT_EQ(buffer.writableBytes(), 2000u);
    EXPECT_EQ(buffer.readableBytes(), 510u);

    buffer.retrieve(510);
    // Taking everything puts both positions back at the start; merely moving the reader on would
    // give 518 here.
    EXPECT_EQ(buffer.prependableBytes(), 8u);
    EXPECT_EQ(buffer.readableBytes(), 0u);
}

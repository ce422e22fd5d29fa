/*
 * Checks the wire format of a frame and the limits on it. A frame is a four-byte header with a
 * 10-bit type above a 22-bit length, the packed message, and a four-byte Adler-32 checksum; the
 * length counts all three parts. The tests build frames from messages or by hand and pass them to
 * checkFrame(), which reports a status, the type and the length. A good frame also yields a
 * decoded message, which the caller has to free.
 */
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "Server/ProtoFrame.h"
#include "proto/promotion.pb-c.h"

using namespace orvgames;

namespace {

// Frames come from malloc, so they must go back through free() and not through delete.
struct FreeDeleter {
    void operator()(unsigned char* area) const { std::free(area); }
};
using Frame = std::unique_ptr<unsigned char, FreeDeleter>;

// For a header that states length 8 this is a complete frame with a correct checksum, so a refusal
// must come from the empty body. For other lengths only the range check and the wait for more
// bytes are exercised.
std::vector<unsigned char> headerOnlyFrame(std::uint32_t header)
{
    std::vector<unsigned char> frame(8);
    std::memcpy(frame.data(), &header, 4);
    const auto sum = static_cast<std::uint32_t>(adler32(1, frame.data(), 4));
    std::memcpy(frame.data() + 4, &sum, 4);
    return frame;
}

// A GetConfigResult whose body is exactly `bodySize` bytes, padded through showMoreUrl.
struct SizedConfigResult {
    // `bodySize` must be larger than the fixed fields take, or the unsigned padding would wrap
    // around.
    explicit SizedConfigResult(std::size_t bodySize)
    {
        server_base_message__init(&reply);
        get_config_result__init(&result);
        result.reply = &reply;
        result.serverconfigversion = 4;
        std::size_t pad = bodySize;
        // The url's length prefix grows with it; settle on the length that fits exactly.
        for (int round = 0; round < 4; ++round) {
            url.assign(pad, 'u');
            result.showmoreurl = url.data();
            const std::size_t size = get_config_result__get_packed_size(&result);
            // Corrects the padding by the error of this round. Say a body of 60 is wanted and a
            // url of 60 packs to 70: the next url gets 60 + 60 - 70 = 50. Once the size fits, the
            // value no longer changes, so further rounds do no harm.
            pad = pad + bodySize - size;
        }
    }
    ServerBaseMessage reply;
    GetConfigResult result;
    // `result` points at this text and at `reply`, so an object must not be copied or moved.
    std::string url;
};

}  // namespace

TEST(Frame, HeaderExampleTypeNineWithAHundredByteBody)
{
    ClientBaseMessage session;
    client_base_message__init(&session);
    std::string gameId;
    GetConfig request;
    get_config__init(&request);
    request.reply = &session;
    while (get_config__get_packed_size(&request) < 100) {
        gameId += 'g';
        // Set again after each added letter, because a growing string may move its text.
        request.gameinternalid = gameId.data();
    }
    // The packed size jumps by two when a length prefix gains a byte, so the loop could step over
    // 100; this makes sure it did not.
    ASSERT_EQ(get_config__get_packed_size(&request), 100u);

    unsigned int length = 0;
    Frame frame(buildFrame(&request.base, kMessageTypeGetConfig, &length));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(length, 108u);
    const unsigned char* bytes = frame.get();
    // 9 << 22 | 108 is 0x0240006C, stored with the lowest byte first.
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{0x6C, 0x00, 0x40, 0x02}));
    std::uint32_t trailer = 0;
    std::memcpy(&trailer, bytes + 104, 4);
    // The checksum covers the header and the body, 4 + 100 bytes, but not itself.
    EXPECT_EQ(trailer, adler32(1, bytes, 104));

    const FrameCheck check = checkFrame(bytes, length);
    ASSERT_EQ(check.status, FrameStatus::kGood);
    EXPECT_EQ(check.type, kMessageTypeGetConfig);
    EXPECT_EQ(check.length, 108u);
    EXPECT_STREQ(reinterpret_cast<GetConfig*>(check.message)->gameinternalid, gameId.c_str());
    protobuf_c_message_free_unpacked(check.message, nullptr);
}

TEST(Frame, AnEmptyBodyPassesTheLengthCheckButDecodesForNoType)
{
    // The list mixes types that have a message with ones such as 1023 that have none; all end as
    // bad, yet type and length are still reported.
    for (const std::uint32_t type : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u, 1023u}) {
        const auto frame = headerOnlyFrame(type << 22 | 8u);
        const FrameCheck check = checkFrame(frame.data(), frame.size());
        EXPECT_EQ(check.status, FrameStatus::kBad) << "type " << type;
        EXPECT_EQ(check.type, static_cast<int>(type));
        EXPECT_EQ(check.length, 8u);
    }
}

TEST(Frame, LengthsOutsideTheAcceptedRangeAreNeverTaken)
{
    struct Case {
        std::uint32_t length;
        FrameStatus status;
    };
    // With 8 bytes at hand an accepted length just waits for the rest.
    const Case cases[] = {{0, FrameStatus::kNotAccepted},      {4, FrameStatus::kNotAccepted},
                          {7, FrameStatus::kNotAccepted},      {9, FrameStatus::kIncomplete},
                          {4194302, FrameStatus::kIncomplete}, {4194303, FrameStatus::kNotAccepted}};
    for (const Case& c : cases) {
        const auto frame = headerOnlyFrame(10u << 22 | c.length);
        EXPECT_EQ(checkFrame(frame.data(), frame.size()).status, c.status) << "length " << c.length;
    }
    const auto frame = headerOnlyFrame(10u << 22 | 8u);
    // Seven bytes cannot hold even the smallest frame, so the check waits although the header
    // itself is fine.
    EXPECT_EQ(checkFrame(frame.data(), 7).status, FrameStatus::kIncomplete);
}

TEST(Frame, TheLargestFrameIsBuiltAndDecodedAndOneByteMoreIsRefused)
{
    // The body gets what the frame limit leaves after the overhead: 4194302 - 8 = 4194294 bytes.
    SizedConfigResult largest(kMaxFrameLength - kFrameOverhead);
    unsigned int length = 0;
    Frame frame(buildFrame(&largest.result.base, kMessageTypeGetConfigResult, &length));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(length, 4194302u);
    const FrameCheck check = checkFrame(frame.get(), length);
    ASSERT_EQ(check.status, FrameStatus::kGood);
    EXPECT_EQ(std::strlen(reinterpret_cast<GetConfigResult*>(check.message)->showmoreurl), largest.url.size());
    protobuf_c_message_free_unpacked(check.message, nullptr);

    SizedConfigResult tooLarge(kMaxFrameLength - kFrameOverhead + 1);
    // The whole frame would have 4194303 bytes, which the field could still express; the limit
    // refuses it, not the bit width.
    EXPECT_EQ(protobuf_get_package_buffer(&length, &tooLarge.result.base, kMessageTypeGetConfigResult), nullptr);
}

TEST(Frame, OnlyTableTypesWithTheirOwnMessageAreBuilt)
{
    SysMessage notice;
    sys_message__init(&notice);
    unsigned int length = 0;
    // Types 8 and 1023 have no entry at all. The third call names a type that has one, but for a
    // different message than the one passed.
    EXPECT_EQ(protobuf_get_package_buffer(&length, &notice.base, 8), nullptr);
    EXPECT_EQ(protobuf_get_package_buffer(&length, &notice.base, 1023), nullptr);
    EXPECT_EQ(protobuf_get_package_buffer(&length, &notice.base, kMessageTypeGetConfig), nullptr);

    Frame built(protobuf_get_package_buffer(&length, &notice.base, kMessageTypeSysMessage));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(length, sys_message__get_packed_size(&notice) + 8);

    // Tracking data goes out but is never taken in.
    ClientBaseMessage session;
    client_base_message__init(&session);
    SendTrackingData tracking;
    send_tracking_data__init(&tracking);
    tracking.reply = &session;
    Frame trackingFrame(buildFrame(&tracking.base, kMessageTypeSendTrackingData, &length));
    ASSERT_NE(trackingFrame, nullptr);
    EXPECT_EQ(checkFrame(trackingFrame.get(), length).status, FrameStatus::kBad);
}

TEST(Frame, AnyChangedByteFailsTheChecksum)
{
    SizedConfigResult config(60);
    unsigned int length = 0;
    Frame frame(buildFrame(&config.result.base, kMessageTypeGetConfigResult, &length));
    ASSERT_NE(frame, nullptr);
    // The length field is left alone so the frame stays complete.
    for (unsigned int at = 3; at < length; ++at) {
        std::vector<unsigned char> copy(frame.get(), frame.get() + length);
        copy[at] ^= 0x40;
        const FrameCheck check = checkFrame(copy.data(), copy.size());
        EXPECT_EQ(check.status, FrameStatus::kBad) << "byte " << at;
        // A bad frame carries no message, so nothing needs freeing here.
        EXPECT_EQ(check.message, nullptr);
    }
}

TEST(Frame, ABodyDecodesTheSameFromAFrameAsOnItsOwn)
{
    SizedConfigResult config(80);
    // Too large for 32 bits, so a value cut short anywhere on the way would show.
    config.result.bannerflag = 1234567890123;
    unsigned int length = 0;
    Frame frame(buildFrame(&config.result.base, kMessageTypeGetConfigResult, &length));
    ASSERT_NE(frame, nullptr);
    const FrameCheck check = checkFrame(frame.get(), length);
    ASSERT_EQ(check.status, FrameStatus::kGood);

    // The body is packed again without a frame and decoded directly; the message from the frame
    // must then pack to the same bytes, which compares all of its packed fields at once.
    std::vector<unsigned char> plain(get_config_result__get_packed_size(&config.result));
    get_config_result__pack(&config.result, plain.data());
    GetConfigResult* cached = get_config_result__unpack(nullptr, plain.size(), plain.data());
    ASSERT_NE(cached, nullptr);
    std::vector<unsigned char> again(plain.size());
    get_config_result__pack(reinterpret_cast<GetConfigResult*>(check.message), again.data());
    EXPECT_EQ(again, plain);
    EXPECT_EQ(cached->bannerflag, 1234567890123);
    get_config_result__free_unpacked(cached, nullptr);
    protobuf_c_message_free_unpacked(check.message, nullptr);
}

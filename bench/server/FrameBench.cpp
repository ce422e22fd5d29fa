// Frames built and checked per second for a small and a picture-sized configuration result.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "Server/ProtoFrame.h"
#include "proto/promotion.pb-c.h"

namespace {

// A configuration result whose body is `bodySize` bytes, most of it one picture.
struct ConfigOfSize {
    // The messages point into this object's own members, so an instance has to stay where it was
    // built; a copy would still point at the original's strings and items. The member initializers
    // below run before this body, so the strings are ready when their addresses are taken.
    explicit ConfigOfSize(std::size_t bodySize)
    {
        server_base_message__init(&reply);
        popup_data_item__init(&item);
        get_config_result__init(&result);
        item.filename = fileName.data();
        item.platformuniqueid = platformId.data();
        items[0] = &item;
        result.reply = &reply;
        result.serverconfigversion = 3;
        result.n_popup = 1;
        result.popup = items;
        // The picture's length prefixes grow with it; settle on the size that fits.
        std::size_t pictureSize = 0;
        for (int round = 0; round < 4; ++round) {
            picture.assign(pictureSize, 'p');
            item.picdata.data = reinterpret_cast<std::uint8_t*>(picture.data());
            item.picdata.len = picture.size();
            const std::size_t size = get_config_result__get_packed_size(&result);
            // The shortfall is added to the picture, which never shrinks. If the message with an
            // empty picture packs to 60 bytes and bodySize is 100, the next round uses a 40-byte
            // picture; once the packed size reaches bodySize the picture stays as it is.
            pictureSize = size < bodySize ? pictureSize + bodySize - size : pictureSize;
        }
    }
    ServerBaseMessage reply;
    PopupDataItem item;
    PopupDataItem* items[1];
    GetConfigResult result;
    std::string fileName = "_a.png";
    std::string platformId = "com.fernquill.promo";
    std::string picture;
};

// The message is made once outside the loop, so an iteration costs one buildFrame plus the release
// of the block it returns.
void BM_BuildFrame(benchmark::State& state)
{
    ConfigOfSize config(static_cast<std::size_t>(state.range(0)));
    unsigned int length = 0;
    for (auto _ : state) {
        unsigned char* frame = orvgames::buildFrame(&config.result.base, kMessageTypeGetConfigResult, &length);
        // Without this the compiler could treat the frame as unused, since it is only freed.
        benchmark::DoNotOptimize(frame);
        std::free(frame);
    }
    state.SetItemsProcessed(state.iterations());
    // Every pass builds from the same message, so the length left by the last one stands for all
    // of them.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
    state.counters["body_bytes"] = length - 8;
}

// One frame is built up front and checked again on every pass. A good check yields a newly
// unpacked message, so its allocation and release are part of the measured time.
void BM_CheckFrame(benchmark::State& state)
{
    ConfigOfSize config(static_cast<std::size_t>(state.range(0)));
    unsigned int length = 0;
    unsigned char* frame = orvgames::buildFrame(&config.result.base, kMessageTypeGetConfigResult, &length);
    for (auto _ : state) {
        const orvgames::FrameCheck check = orvgames::checkFrame(frame, length);
        if (check.status != orvgames::FrameStatus::kGood) {
            state.SkipWithError("frame did not check");
            // Leaves the loop but not the function, so the frame is still freed below.
            break;
        }
        // A null allocator selects protobuf-c's default one.
        protobuf_c_message_free_unpacked(check.message, nullptr);
    }
    std::free(frame);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
    state.counters["body_bytes"] = length - 8;
}

}  // namespace

// The argument arrives as state.range(0), the wanted body size: 100 bytes, then 204800.
BENCHMARK(BM_BuildFrame)->Arg(100)->Arg(200 * 1024);
BENCHMARK(BM_CheckFrame)->Arg(100)->Arg(200 * 1024);

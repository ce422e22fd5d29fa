// The client against the independent Python promotion server on loopback.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/render/TextureCache.h"
#include "server/ConfigBuilder.h"
#include "server/PromoPeer.h"
#include "server/ServiceFixture.h"

using namespace orvgames;

namespace {

// Describes the client the peer is to expect. The platform values come from TestPlatform and the
// game id is the one startClient() sets, so the two sides have to change together. A test's own
// options follow at the end.
std::vector<std::string> peerArguments(std::vector<std::string> extra)
{
    std::vector<std::string> arguments = {"--device-id",   TestPlatform::kDeviceId,
                                          "--device-info", TestPlatform::kDeviceInfo,
                                          "--package",     TestPlatform::kPackage,
                                          "--game-id",     "glintrail",
                                          "--language",    std::to_string(TestPlatform::kLanguage),
                                          "--width",       "1280",
                                          "--height",      "720"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// A loopback port with nothing listening on it.
int closedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one, which getsockname() then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    // The socket never listened and is now gone, so a connection to this port is refused.
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace

class PeerTest : public ServiceTest {
protected:
    // Only prepares the client. The connection starts with the first request or with
    // connectServer().
    ProtoLayer* startClient(int port)
    {
        connectTo(port);
        ProtoLayer* layer = client();
        layer->setGameId("glintrail");
        return layer;
    }

    // Looks through the whole recorded history, so an event from an earlier connection counts as
    // seen. A test that waits for a second one must clear `_seen` or count its entries.
    bool seen(int type) const
    {
        for (const Seen& entry : _seen) {
            if (entry.type == type) {
                return true;
            }
        }
        return false;
    }
    bool runUntilSeen(int type, double seconds = 10.0)
    {
        return runFramesUntil([&] { return seen(type); }, seconds);
    }
};

TEST_F(PeerTest, TheConfigurationIsFetchedCheckedAdoptedAndCached)
{
    PromoPeer peer(peerArguments({"--local-version", "0"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());

    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionEstablished));
    // The configuration request is out; a second one waits for its result.
    EXPECT_TRUE(layer->isAwaitingResponse());
    layer->getPopupData();
    EXPECT_EQ(layer->getPendingRequestCount(), 1u);
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    EXPECT_TRUE(idle());
    // In order: connection established (0), the configuration (10), the answer to the pop-up
    // request (6), connection lost (-1). The second request left only after the first had its
    // result, over the same connection.
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 10, 6, -1}));

    EXPECT_EQ(peer.finish(), 0) << peer.report();
    // Type 9 asks for the configuration and type 5 for the pop-up data; each may arrive only once,
    // so a repeated request would fail here.
    EXPECT_EQ(peer.countLines("REQUEST conn=1 type=9"), 1) << peer.report();
    EXPECT_EQ(peer.countLines("REQUEST conn=1 type=5"), 1) << peer.report();
    EXPECT_EQ(peer.countLines("CLOSED conn=1 by=client"), 1) << peer.report();

    // The files may still be in the making when the connection ends; nothing under config_dir may
    // be read before this returns.
    layer->waitForCacheWrites();
    const GetConfigResult* config = layer->getCurrentConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->serverconfigversion, 5);
    // Adopting a configuration raises its local version to the server's.
    EXPECT_EQ(config->localconfigversion, 5);
    EXPECT_EQ(layer->getBannerFlag(), 0);
    EXPECT_EQ(layer->getPopupPercent(), 35);
    EXPECT_EQ(layer->getShowMoreLink(), "https://fernquill.example/more");
    ASSERT_EQ(config->n_popup, 3u);
    // In memory the entry names the stored picture by its full path, built from the platform id
    // "com.fernquill.promo0" and the file name "_a.png".
    EXPECT_EQ(std::string(config->popup[0]->filename), path("config_dir/com.fernquill.promo0_a.png"));

    // The pictures whole, in their own files; none for the icons.
    const std::string first = readFile(path("config_dir/com.fernquill.promo0_a.png"));
    ASSERT_EQ(first.size(), 3000u);
    // Byte i of the picture is i % 256, so the last one is 183. The cast matters where char is
    // signed, since 183 would read as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(first[2999]), 2999 % 256);
    EXPECT_EQ(readFile(path("config_dir/com.fernquill.promo1_b.jpg")).size(), 5u);
    EXPECT_EQ(readFile(path("config_dir/com.fernquill.promo2_c.png")).size(), 1u);
    // The name an icon's file would get by the same rule of id plus file name.
    EXPECT_FALSE(std::filesystem::exists(path("config_dir/com.fernquill.iconicon.png")));

    const std::string cache = readFile(path("config_dir/stage.conf"));
    GetConfigResult* stored =
        get_config_result__unpack(nullptr, cache.size(), reinterpret_cast<const std::uint8_t*>(cache.data()));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->localconfigversion, 5);
    // The cached copy keeps the bare file name without the directory, unlike the one in memory.
    EXPECT_STREQ(stored->popup[0]->filename, "com.fernquill.promo0_a.png");
    // The cache holds at most two bytes of each pop-up picture, as the whole ones are in their own
    // files: 3000 and 5 bytes become 2, and 1 stays 1. The icon has no file, so its 9 bytes are
    // kept in full below.
    EXPECT_EQ(stored->popup[0]->picdata.len, 2u);
    EXPECT_EQ(stored->popup[1]->picdata.len, 2u);
    EXPECT_EQ(stored->popup[2]->picdata.len, 1u);
    EXPECT_STREQ(stored->popup[0]->clickurl, "https://fernquill.example/a");
    EXPECT_STREQ(stored->popup[1]->clickurl, "market://details?id=com.fernquill.promo1");
    EXPECT_STREQ(stored->popup[2]->clickurl, "market://details?id=com.fernquill.promo2");
    ASSERT_EQ(stored->n_iconitems, 1u);
    EXPECT_EQ(stored->iconitems[0]->picdata.len, 9u);
    EXPECT_STREQ(stored->iconitems[0]->filename, "icon.png");
    EXPECT_EQ(stored->police->popupargu, 6);
    get_config_result__free_unpacked(stored, nullptr);
}

TEST_F(PeerTest, ARequestSentBeforeTheConnectionEventIsHandledKeepsItsConnection)
{
    PromoPeer peer(peerArguments({"--local-version", "0"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->connectServer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The socket thread is polled directly and no frame is run, because a frame would deliver the
    // connection event and remove the situation under test.
    while (!SocketThread::getInstance()->isConnected() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Up, but its connection event still waits for the next frame: the request goes out at once.
    layer->getConfig();
    // Nothing is left waiting, so the request did not depend on the event having been handled.
    EXPECT_EQ(layer->getPendingRequestCount(), 0u);
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    // The connection event is still delivered first, and handling it late neither drops the
    // connection nor repeats the request.
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 10, -1}));
    EXPECT_EQ(peer.finish(), 0) << peer.report();
}

TEST_F(PeerTest, AnEqualVersionChangesNothingOnDiskOrInMemory)
{
    ConfigContents cached;
    cached.serverVersion = 5;
    cached.localVersion = 5;
    cached.popups = {{"com.old", ".png", "xx"}};
    // The cache has to be on disk before startClient(), because the layer is expected to hold it
    // before any request is made.
    std::filesystem::create_directories(path("config_dir"));
    {
        const auto bytes = packConfig(cached);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the read below sees the whole file.
        std::ofstream(path("config_dir/stage.conf"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string cacheBefore = readFile(path("config_dir/stage.conf"));

    PromoPeer peer(peerArguments({"--local-version", "5", "--server-version", "5", "--equal-version"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    const GetConfigResult* held = layer->getCurrentConfig();
    ASSERT_NE(held, nullptr);
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 10, -1}));
    EXPECT_EQ(peer.finish(), 0) << peer.report();

    layer->waitForCacheWrites();
    // Compares the pointers: the layer must keep the same object, and an equal replacement would
    // fail.
    EXPECT_EQ(layer->getCurrentConfig(), held);
    EXPECT_EQ(readFile(path("config_dir/stage.conf")), cacheBefore);
    // The peer's first pop-up picture would be here if the answer had been adopted.
    EXPECT_FALSE(std::filesystem::exists(path("config_dir/com.fernquill.promo0_a.png")));
}

TEST_F(PeerTest, AFrameOf150000EntriesWritesNothing)
{
    LogLines log;
    PromoPeer peer(peerArguments({"--local-version", "0", "--popups", "many"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->getConfig();
    // The longer limit gives this very large frame time to arrive and be decoded.
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost, 30.0));
    EXPECT_EQ(peer.finish(), 0) << peer.report();
    layer->waitForCacheWrites();
    // The configuration is refused as a whole; it is not shortened to an acceptable number of
    // entries.
    EXPECT_EQ(layer->getCurrentConfig(), nullptr);
    // is_empty() throws for a missing directory, so this also needs config_dir to exist.
    EXPECT_TRUE(std::filesystem::is_empty(path("config_dir")));
    EXPECT_EQ(log.count("a configuration of 150000 pop-ups"), 1);
}

TEST_F(PeerTest, APromotionPictureThatPromises16384x16384IsRefusedBeforeDecoding)
{
    LogLines log;
    PromoPeer peer(peerArguments({"--local-version", "0", "--popups", "huge-picture"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    EXPECT_EQ(peer.finish(), 0) << peer.report();
    layer->waitForCacheWrites();
    // The configuration is adopted and its picture stored all the same; the dimensions only count
    // when the file is loaded as a texture.
    ASSERT_NE(layer->getCurrentConfig(), nullptr);
    const std::string picture = layer->getCurrentConfig()->popup[0]->filename;
    // At four bytes a pixel the promised picture would take 1 GiB, so the refusal must rest on the
    // stated size alone.
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage(picture), nullptr);
    EXPECT_EQ(log.count("above the limit of 4096x4096"), 1);
}

TEST_F(PeerTest, OfManyAnswersToOneRequestOnlyTheFirstIsAdopted)
{
    PromoPeer peer(peerArguments({"--local-version", "0", "--scenario", "unasked", "--unasked", "40"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    peer.finish();
    // The extra answers came in with the first, before the connection ended.
    const auto answers = std::count_if(_seen.begin(), _seen.end(), [](const Seen& seen) { return seen.type == 10; });
    // More than one answer has to be delivered, or the adoption check below would prove nothing
    // about the extra ones.
    EXPECT_GT(answers, 1);
    layer->waitForCacheWrites();
    ASSERT_NE(layer->getCurrentConfig(), nullptr);
    EXPECT_EQ(layer->getCurrentConfig()->serverconfigversion, 5);
}

TEST_F(PeerTest, AResultSplitIntoManyReceivesIsDeliveredOnce)
{
    PromoPeer peer(peerArguments({"--scenario", "split"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    // A single 10 shows that the pieces were joined, with none of them taken for a frame of its
    // own.
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 10, -1}));
    EXPECT_EQ(peer.finish(), 0) << peer.report();
}

TEST_F(PeerTest, TwoFramesInOneReceiveAreBothDelivered)
{
    PromoPeer peer(peerArguments({"--scenario", "two-frames"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    // The notice (7) stands before the configuration (10), so frames that arrive together keep
    // their order.
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 7, 10, -1}));
    // Entry 1 is the notice; its index shows that its content was decoded and not only its type.
    EXPECT_EQ(_seen[1].sysIndex, 2);
    EXPECT_EQ(peer.finish(), 0) << peer.report();
}

// A server that misbehaves ends the connection; nothing of what it sent is delivered.
struct Misbehaviour {
    const char* scenario;
    const char* closedBy;
    double atLeastSeconds;
    int responseTimeoutTicks = ProtoLayer::kResponseTimeoutTicks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Misbehaviour. Without it a failing case would be printed as raw bytes.
void PrintTo(const Misbehaviour& bad, std::ostream* out)
{
    *out << bad.scenario;
}

class MisbehavingPeerTest : public PeerTest, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(MisbehavingPeerTest, EndsTheConnectionAndDeliversNothing)
{
    const Misbehaviour& bad = GetParam();
    LogLines log;
    PromoPeer peer(peerArguments({"--scenario", bad.scenario}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    layer->setResponseTimeoutTicks(bad.responseTimeoutTicks);
    const auto started = std::chrono::steady_clock::now();
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost, 40.0));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(seenTypes(), (std::vector<int>{0, -1}));
    EXPECT_EQ(layer->getCurrentConfig(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path("config_dir/stage.conf")));
    EXPECT_GE(seconds, bad.atLeastSeconds);
    EXPECT_TRUE(idle());
    EXPECT_EQ(log.count("ODSocket::Close fd:"), 1);
    EXPECT_EQ(log.count("disconnected by server:127.0.0.1:"), 1);
    EXPECT_EQ(peer.finish(), 0) << peer.report();
    EXPECT_EQ(peer.countLines(std::string("CLOSED conn=1 by=") + bad.closedBy), 1) << peer.report();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MisbehavingPeerTest,
                         ::testing::Values(Misbehaviour{"garbage", "client", 0.0}, Misbehaviour{"flood", "client", 0.0},
                                           Misbehaviour{"close-early", "server", 0.0},
                                           // Three one-second waits without an answer.
                                           Misbehaviour{"silent", "client", 2.0, 3}),
                         [](const auto& testCase) {
                             std::string name = testCase.param.scenario;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(PeerTest, AFailedConnectionKeepsTheRequestForTheNextOne)
{
    ProtoLayer* layer = startClient(closedPort());
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    // The condition is never true, so this simply runs frames for 0.2 seconds. A second loss event
    // or an unasked retry would show up in the checks that follow.
    runFramesUntil([] { return false; }, 0.2);
    EXPECT_EQ(seenTypes(), (std::vector<int>{-1}));
    // The failed connection did not use up the request; it is still queued.
    EXPECT_EQ(layer->getPendingRequestCount(), 1u);
    EXPECT_TRUE(idle());

    PromoPeer peer(peerArguments({"--local-version", "0"}));
    ASSERT_GT(peer.port(), 0);
    connectTo(peer.port());
    // This call starts the new connection. The kept configuration request goes out before it,
    // which is why 10 comes ahead of 6 below.
    layer->getPopupData();
    // Waiting for kConnectionLost would return at once, because the first failure is already in
    // the history. Five entries are that failure plus the four events of the second connection.
    ASSERT_TRUE(runFramesUntil([&] { return _seen.size() == 5; }));
    EXPECT_EQ(seenTypes(), (std::vector<int>{-1, 0, 10, 6, -1}));
    EXPECT_EQ(peer.finish(), 0) << peer.report();
}

TEST_F(PeerTest, TailsOfAnEndedConnectionNeverGoOutOnTheNextOne)
{
    // The delay is longer than one wait of a second, so the client passes through a flush before
    // the answer arrives.
    PromoPeer peer(peerArguments({"--answer-delay", "1.5"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());
    // What is left of a frame that an earlier connection took only in part.
    Buffer tail;
    // The length is given because the text contains zero bytes: four header-like bytes and the
    // four letters of "tail".
    tail.append("\x04\x00\x00\x00tail", 8);
    // Queued before any connection exists, so the tail belongs to none and has to be dropped when
    // the new one starts. If it went out, the peer would read it as part of the request stream.
    layer->addBufferToSendingQueue(std::move(tail));
    // The answer comes after a one-second wait, when tails are flushed.
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 10, -1}));
    EXPECT_EQ(peer.finish(), 0) << peer.report();
}

TEST_F(PeerTest, AHostThatDoesNotResolveFailsOnce)
{
    LogLines log;
    // Names under .invalid are reserved and never resolve. The port is left at its default, which
    // the log line below shows as 8080.
    orvgames::SocketThread::getInstance()->setHost("nosuch.invalid");
    ProtoLayer* layer = client();
    layer->setGameId("glintrail");
    layer->getConfig();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost));
    // Frames keep running for a while so that a second failure event would be caught.
    runFramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(seenTypes(), (std::vector<int>{-1}));
    EXPECT_TRUE(idle());
    EXPECT_EQ(log.count("connect to server:nosuch.invalid:8080 failed"), 1);
}

TEST_F(PeerTest, APortSettingOfZeroOrBelowMeans8080AndResetIsQuiet)
{
    // The test listens on port 8080 itself. It never accepts: the system completes connections
    // from the backlog, which is enough for the client to see itself connected.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Allows binding again while connections from an earlier run still linger on the port.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(8080);
    // The port is fixed by what is tested and cannot be chosen freely, so a machine that already
    // uses it skips the test.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0) {
        close(listener);
        GTEST_SKIP() << "port 8080 is taken on this machine";
    }
    ProtoLayer* layer = client();
    layer->setGameId("glintrail");
    for (const int port : {0, -5}) {
        connectTo(port);
        // Without this the second round would find the connection event of the first and stop
        // waiting at once.
        _seen.clear();
        layer->getConfig();
        ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionEstablished)) << "port " << port;
        EXPECT_TRUE(layer->getConnectionStatus());
        // reset() ends the connection without telling the listeners, so only the 0 may be
        // recorded; the frames run afterwards give a late -1 the chance to appear.
        layer->reset();
        EXPECT_TRUE(idle());
        runFramesUntil([] { return false; }, 0.3);
        EXPECT_EQ(seenTypes(), (std::vector<int>{0})) << "port " << port;
    }
    close(listener);
}

TEST_F(PeerTest, AFrameTheSocketTakesOnlyInPartIsFlushedInOrder)
{
    LogLines log;
    // The peer neither reads for 1.5 seconds nor offers much room, so the client's socket fills up
    // in the middle of the frame.
    PromoPeer peer(peerArguments({"--read-delay", "1.5", "--small-receive-buffer"}));
    ASSERT_GT(peer.port(), 0);
    ProtoLayer* layer = startClient(peer.port());

    std::string deviceId = TestPlatform::kDeviceId;
    ClientBaseMessage session;
    client_base_message__init(&session);
    session.useruniquestring = deviceId.data();
    std::string eventText(100, 'e');
    // With 100 bytes of text each, these make a frame of more than 3.6 million bytes. The total
    // has to stay within the frame limit of 4194302, so there is little room for more entries or
    // longer text.
    std::vector<TrackingDefine> events(36000);
    std::vector<TrackingDefine*> eventPointers;
    for (TrackingDefine& event : events) {
        tracking_define__init(&event);
        // All entries share one text, which packing only reads.
        event.eventdatastr = eventText.data();
        // The addresses stay valid because `events` has its full size from the start and never
        // grows.
        eventPointers.push_back(&event);
    }
    SendTrackingData tracking;
    send_tracking_data__init(&tracking);
    tracking.reply = &session;
    tracking.n_trackingdata = eventPointers.size();
    tracking.trackingdata = eventPointers.data();

    // Nothing is connected yet, so the message has to wait in the queue; it goes out once
    // connectServer() has succeeded.
    EXPECT_EQ(layer->sendMessage(&tracking.base, kMessageTypeSendTrackingData), 0);
    layer->connectServer();
    ASSERT_TRUE(runUntilSeen(BaseResponseMsg::kConnectionLost, 30.0));
    EXPECT_EQ(seenTypes(), (std::vector<int>{0, 7, -1}));
    // The peer's notice carries the number of entries it decoded, so the remainder arrived
    // complete and in order.
    EXPECT_EQ(_seen[1].sysIndex, 36000);
    // One send, which the socket took only in part: the rest went out from the partial-send queue.
    const auto sends = log.matching("---------------------send real,");
    // One line means one attempt to send the frame, and it makes sends[0] valid for the parsing
    // below.
    ASSERT_EQ(sends.size(), 1u);
    int length = 0;
    int sent = 0;
    // The log line gives the frame length first and then the bytes the socket took; both must be
    // read for the comparison to mean anything.
    ASSERT_EQ(std::sscanf(sends[0].c_str(), "---------------------send real,%d == %d", &length, &sent), 2);
    EXPECT_GT(length, 300000);
    EXPECT_LT(sent, length);
    EXPECT_EQ(peer.finish(), 0) << peer.report();
}

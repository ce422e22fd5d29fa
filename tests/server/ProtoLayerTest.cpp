/*
 * Tests the client's handling of server configurations, and the settings of its socket thread,
 * without a server. Most cases build a configuration, hand it to the layer as the answer to a
 * request, and then check the getters, the files in config_dir and the log. The helpers wait for
 * the cache writes, so files can be checked right after a delivery. Destroying the layer and
 * calling client() again stands for a restart, with config_dir as what survives. The settings
 * tests at the end use no fixture and make and destroy the socket thread's singleton themselves.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "server/ConfigBuilder.h"
#include "server/ServiceFixture.h"

using namespace orvgames;

namespace {

// Hands the layer a message as the socket thread would; a configuration as the answer to a
// request (queued: no host is set), and its cache is written before this returns.
void deliver(ProtoLayer* layer, ProtobufCMessage* message, int type)
{
    // The layer adopts a configuration only while a request is in flight, so one is made first.
    // getConfig needs the game id for that; without it no request is queued.
    if (type == kMessageTypeGetConfigResult) {
        layer->setGameId("glintrail");
        layer->getConfig();
    }
    BaseResponseMsg delivery(message, type);
    layer->dispatchResponseCallbacks(&delivery);
    layer->waitForCacheWrites();
}

// Like deliver, but with no request before it, so the layer takes the configuration for one nobody
// asked for.
void deliverUnasked(ProtoLayer* layer, const ConfigContents& contents)
{
    BaseResponseMsg delivery(&makeConfig(contents)->base, kMessageTypeGetConfigResult);
    layer->dispatchResponseCallbacks(&delivery);
    layer->waitForCacheWrites();
}

void deliverConfig(ProtoLayer* layer, const ConfigContents& contents)
{
    deliver(layer, &makeConfig(contents)->base, kMessageTypeGetConfigResult);
}

// The three entries differ on purpose: the pictures have 5, 1 and 3 bytes, and only the first has
// a click address. The other two must get one from their package id.
ConfigContents threePopups(int serverVersion)
{
    ConfigContents contents;
    contents.serverVersion = serverVersion;
    contents.bannerFlag = 0;
    contents.popupPercent = 35;
    contents.showMoreUrl = "https://more";
    contents.popups = {
        {"com.a", "_a.png", "AAAAA", "https://a"}, {"com.b", "_b.png", "B", ""}, {"com.c", "_c.png", "CCC"}};
    return contents;
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

using ProtoLayerTest = ServiceTest;

TEST_F(ProtoLayerTest, StartsWithDefaultsAndAnEmptyCacheDirectory)
{
    ProtoLayer* layer = client();
    EXPECT_EQ(layer->getConfigDir(), path("config_dir/"));
    EXPECT_TRUE(std::filesystem::is_directory(path("config_dir")));
    EXPECT_EQ(layer->getBannerFlag(), 1);
    EXPECT_EQ(layer->getPopupPercent(), 0);
    EXPECT_EQ(layer->getShowMoreFlag(), 0);
    EXPECT_EQ(layer->getShowMoreLink(), "");
    // An odd start value shows that the array getters leave the count alone when there is no
    // configuration. A caller must therefore set it before the call.
    int count = -7;
    EXPECT_EQ(layer->getPopupArray(&count), nullptr);
    EXPECT_EQ(layer->getIconArray(&count), nullptr);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(layer->getNextPopup(), nullptr);
    EXPECT_EQ(layer->getNextIcon(), nullptr);
}

// Adopts version 4, restarts, and checks that the getters answer from the files alone. Version 9
// must then replace both the configuration and its pictures.
TEST_F(ProtoLayerTest, ARestartAnswersFromTheCacheAndANewerVersionReplacesIt)
{
    ProtoLayer* layer = client();
    deliverConfig(layer, threePopups(4));
    ASSERT_NE(layer->getCurrentConfig(), nullptr);
    EXPECT_EQ(layer->getCurrentConfig()->localconfigversion, 4);
    EXPECT_EQ(readFile(path("config_dir/com.a_a.png")), "AAAAA");

    // Drops everything held in memory, so what the next instance knows can come only from
    // config_dir.
    ProtoLayer::destroyInstance();
    layer = client();
    const GetConfigResult* cached = layer->getCurrentConfig();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->serverconfigversion, 4);
    EXPECT_EQ(layer->getBannerFlag(), 0);
    EXPECT_EQ(layer->getPopupPercent(), 35);
    EXPECT_EQ(layer->getShowMoreLink(), "https://more");
    int count = 0;
    PopupDataItem** popups = layer->getPopupArray(&count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::string(popups[0]->filename), path("config_dir/com.a_a.png"));
    EXPECT_EQ(std::string(popups[1]->clickurl), "market://details?id=com.b");
    EXPECT_EQ(std::string(popups[2]->clickurl), "market://details?id=com.c");
    // The picture delivered had 5 bytes, but the cached entry holds 2. The picture's full bytes
    // are in its own file, so picdata must not be taken for the image after a restart.
    EXPECT_EQ(popups[0]->picdata.len, 2u);

    // No percent is set here, so the 40 expected below shows that the 35 of version 4 is not
    // carried over.
    ConfigContents newer;
    newer.serverVersion = 9;
    newer.popups = {{"com.d", "_d.png", "DD"}};
    deliverConfig(layer, newer);
    // Adopting a configuration also deletes the pictures of the one it replaces; otherwise they
    // would pile up in the cache.
    EXPECT_FALSE(std::filesystem::exists(path("config_dir/com.a_a.png")));
    EXPECT_FALSE(std::filesystem::exists(path("config_dir/com.b_b.png")));
    EXPECT_EQ(readFile(path("config_dir/com.d_d.png")), "DD");
    EXPECT_EQ(layer->getCurrentConfig()->serverconfigversion, 9);
    EXPECT_EQ(layer->getBannerFlag(), 0);
    EXPECT_EQ(layer->getPopupPercent(), 40);
}

TEST_F(ProtoLayerTest, OnlyASuccessfulNewerConfigurationIsAdopted)
{
    ProtoLayer* layer = client();
    deliverConfig(layer, threePopups(4));
    const std::string cacheBefore = readFile(path("config_dir/stage.conf"));
    // The pointer is kept because a refused result must leave the very same object in place, not
    // an equal copy.
    const GetConfigResult* held = layer->getCurrentConfig();

    ConfigContents equal = threePopups(4);
    equal.localVersion = 4;
    // If the equal version were adopted after all, the file of com.a would hold "changed" instead
    // of "AAAAA".
    equal.popups[0].picture = "changed";
    ConfigContents behind = threePopups(3);
    behind.localVersion = 4;
    // Version 8 is newer than the 4 held, so the failure mark is the only ground for refusing it.
    ConfigContents failed = threePopups(8);
    failed.failed = 2;
    for (const ConfigContents& contents : {equal, behind, failed}) {
        deliverConfig(layer, contents);
    }
    GetConfigResult* withoutReply = makeConfig(threePopups(8));
    // The reply is freed before its pointer is cleared, since freeing the whole message later
    // could no longer reach it. Again version 8 would be new enough, so only the absent reply can
    // cause the refusal.
    protobuf_c_message_free_unpacked(&withoutReply->reply->base, nullptr);
    withoutReply->reply = nullptr;
    deliver(layer, &withoutReply->base, kMessageTypeGetConfigResult);

    EXPECT_EQ(layer->getCurrentConfig(), held);
    EXPECT_EQ(held->serverconfigversion, 4);
    EXPECT_EQ(readFile(path("config_dir/stage.conf")), cacheBefore);
    EXPECT_EQ(readFile(path("config_dir/com.a_a.png")), "AAAAA");
    // The callbacks see every result all the same.
    EXPECT_EQ(seenTypes(), (std::vector<int>{10, 10, 10, 10, 10}));
}

TEST_F(ProtoLayerTest, OnlyTheAnswerToTheRequestInFlightIsAdopted)
{
    LogLines log;
    ProtoLayer* layer = client();
    deliverUnasked(layer, threePopups(4));
    EXPECT_EQ(layer->getCurrentConfig(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path("config_dir/stage.conf")));
    EXPECT_EQ(log.count("ORVGAMES: a configuration nobody asked for; not adopted"), 1);

    deliverConfig(layer, threePopups(5));
    // The request was used up by version 5. Versions 6 to 29 are all newer, yet none may be
    // adopted, as no further request was made.
    for (int version = 6; version < 30; ++version) {
        deliverUnasked(layer, threePopups(version));
    }
    ASSERT_NE(layer->getCurrentConfig(), nullptr);
    EXPECT_EQ(layer->getCurrentConfig()->serverconfigversion, 5);
}

// Checks both limits from just above, one entry too many and one picture byte too many, and then
// the entry limit exactly.
TEST_F(ProtoLayerTest, AnAnswerPastTheLimitsIsNotAdoptedAndWritesNothing)
{
    ConfigContents many = threePopups(4);
    many.popups.clear();
    // The loop runs up to and including the limit, so it makes one entry more than is allowed.
    for (std::size_t i = 0; i <= ProtoLayer::kMaxAdoptedEntries; ++i) {
        many.popups.push_back({"com.p" + std::to_string(i), "_p.png", "P"});
    }
    ConfigContents heavy = threePopups(4);
    heavy.popups = {{"com.h", "_h.png", std::string(ProtoLayer::kMaxAdoptedPictureBytes + 1, 'h')}};
    for (const ConfigContents& contents : {many, heavy}) {
        // A new log for each case, so the count of 1 below belongs to that case alone.
        LogLines log;
        ProtoLayer* layer = client();
        deliverConfig(layer, contents);
        EXPECT_EQ(layer->getCurrentConfig(), nullptr);
        EXPECT_TRUE(std::filesystem::is_empty(path("config_dir")));
        EXPECT_EQ(log.count("past the limits"), 1);
        // The next case must start with no configuration held and no request left over.
        ProtoLayer::destroyInstance();
    }
    // As many as the limits allow is taken.
    many.popups.pop_back();
    ProtoLayer* layer = client();
    deliverConfig(layer, many);
    ASSERT_NE(layer->getCurrentConfig(), nullptr);
    EXPECT_EQ(layer->getCurrentConfig()->n_popup, ProtoLayer::kMaxAdoptedEntries);
}

TEST_F(ProtoLayerTest, ACacheThatDoesNotDecodeLeavesTheDefaults)
{
    std::filesystem::create_directories(path("config_dir"));
    // The file is written before client() makes the layer, so the layer meets it as a cache left
    // by an earlier run.
    writeBytes(path("config_dir/stage.conf"), {0x0A, 0xFF, 0x01, 0x02});
    ProtoLayer* layer = client();
    EXPECT_EQ(layer->getCurrentConfig(), nullptr);
    EXPECT_EQ(layer->getBannerFlag(), 1);
    EXPECT_EQ(layer->getPopupPercent(), 0);
}

TEST_F(ProtoLayerTest, PictureNamesStayPlainNamesInsideTheCacheDirectory)
{
    // The second entry's name would lead to outside/escape.png. The directory has to exist, or
    // such a write would fail for lack of it and the test would prove nothing.
    std::filesystem::create_directories(path("outside"));
    ProtoLayer* layer = client();
    ConfigContents contents;
    contents.serverVersion = 3;
    contents.popups = {{"com.ok", "_ok.png", "ok"},
                       {"..", "/outside/escape.png", "bad"},
                       {"com.x", "/../../escape.png", "bad"},
                       {"", "..\\escape.png", "bad"},
                       {"", "", "bad"}};
    deliverConfig(layer, contents);

    std::vector<std::string> written;
    // Walks the whole temporary directory and not just config_dir, so a picture written one level
    // up is found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path(""))) {
        if (entry.is_regular_file()) {
            written.push_back(entry.path().lexically_relative(path("")).string());
        }
    }
    // The order of a directory walk is unspecified, so the names are sorted before they are
    // compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"config_dir/com.ok_ok.png", "config_dir/stage.conf"}));
    int count = 0;
    PopupDataItem** popups = layer->getPopupArray(&count);
    // An entry with a refused name stays in the list with an empty filename. The count is still 5,
    // and callers have to expect empty names.
    ASSERT_EQ(count, 5);
    EXPECT_EQ(std::string(popups[0]->filename), path("config_dir/com.ok_ok.png"));
    for (int i = 1; i < count; ++i) {
        EXPECT_STREQ(popups[i]->filename, "") << "entry " << i;
    }
}

TEST_F(ProtoLayerTest, ACacheNamingAFileOutsideNeitherReadsNorDeletesIt)
{
    std::filesystem::create_directories(path("config_dir"));
    writeBytes(path("victim"), {'k', 'e', 'e', 'p'});
    // Packed straight into the cache file, so the names never pass through the layer's handling of
    // a delivery. One leads out by a relative path, the other by an absolute one.
    ConfigContents tampered;
    tampered.serverVersion = 2;
    tampered.localVersion = 2;
    tampered.popups = {{"", "../victim", "xx"}, {"", path("victim"), "xx"}};
    writeBytes(path("config_dir/stage.conf"), packConfig(tampered));

    ProtoLayer* layer = client();
    int count = 0;
    PopupDataItem** popups = layer->getPopupArray(&count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(popups[0]->filename, "");
    EXPECT_STREQ(popups[1]->filename, "");

    // Replacing a configuration deletes the old one's pictures, so this is the moment when the
    // file outside would be lost.
    deliverConfig(layer, threePopups(5));
    EXPECT_EQ(readFile(path("victim")), "keep");
}

TEST_F(ProtoLayerTest, GettersWalkTheEntriesInTurn)
{
    ProtoLayer* layer = client();
    ConfigContents contents = threePopups(2);
    contents.showMoreUrl = "ab";
    deliverConfig(layer, contents);
    // A link of two characters is given as empty, while "abc" below is returned. The flag is 1
    // even when the link is withheld.
    EXPECT_EQ(layer->getShowMoreLink(), "");
    EXPECT_EQ(layer->getShowMoreFlag(), 1);
    EXPECT_EQ(layer->getNextIcon(), nullptr);

    std::string order;
    // Five steps over three entries show the return to the first one after com.c.
    for (int i = 0; i < 5; ++i) {
        order += layer->getNextPopup()->platformuniqueid;
        order += ' ';
    }
    EXPECT_EQ(order, "com.a com.b com.c com.a com.b ");

    contents = threePopups(3);
    contents.showMoreUrl = "abc";
    contents.icons = 2;
    deliverConfig(layer, contents);
    EXPECT_EQ(layer->getShowMoreLink(), "abc");
    // The walk stood at com.c when the new configuration came. Getting com.a shows that adoption
    // starts the walk over.
    EXPECT_STREQ(layer->getNextPopup()->platformuniqueid, "com.a");
    const PopupDataItem* firstIcon = layer->getNextIcon();
    EXPECT_NE(layer->getNextIcon(), firstIcon);
    EXPECT_EQ(layer->getNextIcon(), firstIcon);
    int count = 0;
    layer->getIconArray(&count);
    EXPECT_EQ(count, 2);
}

// An owner's second registration replaces its first and goes to the end of the order, which is why
// B is called before A. B removes itself while the callbacks are running, and A must still get its
// turn.
TEST_F(ProtoLayerTest, OneRegistrationPerOwnerAndCallbacksMayUnregisterDuringDispatch)
{
    ProtoLayer* layer = client(false);
    std::vector<std::string> calls;
    int ownerA = 0;
    int ownerB = 0;
    layer->registerMessageCallback([&](ProtobufCMessage*, int) { calls.push_back("A old"); }, &ownerA);
    layer->registerMessageCallback(
        [&](ProtobufCMessage*, int) {
            calls.push_back("B");
            layer->unregisterMessageCallback(&ownerB);
            layer->unregisterMessageCallback(&calls);  // never registered: ignored
        },
        &ownerB);
    layer->registerMessageCallback([&](ProtobufCMessage*, int type) { calls.push_back("A " + std::to_string(type)); },
                                   &ownerA);

    deliver(layer, nullptr, BaseResponseMsg::kConnectionLost);
    // Only A is left by now, so this event adds a single entry, "A 0".
    deliver(layer, nullptr, BaseResponseMsg::kConnectionEstablished);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A -1", "A 0"}));
}

TEST_F(ProtoLayerTest, WithoutAProductNameGetConfigSendsNothing)
{
    ProtoLayer* layer = client();
    // A host is set here, so the missing game id is the only reason for nothing being sent.
    connectTo(1);
    layer->getConfig();
    EXPECT_EQ(layer->getPendingRequestCount(), 0u);
    EXPECT_TRUE(idle());
}

TEST_F(ProtoLayerTest, WithoutAHostRequestsWaitAndNothingConnects)
{
    LogLines log;
    ProtoLayer* layer = client();
    layer->setGameId("glintrail");
    // SetUp leaves the host empty, so both requests just wait in the queue.
    layer->getConfig();
    layer->getPopupData();
    EXPECT_EQ(layer->getPendingRequestCount(), 2u);
    EXPECT_TRUE(idle());
    EXPECT_EQ(log.count("SocketThread::start"), 0);
    // Two requests were made, but the device information is logged once.
    EXPECT_EQ(log.count("device info:desktop; linux"), 1);

    layer->reset();
    EXPECT_EQ(layer->getPendingRequestCount(), 0u);
}

TEST_F(ProtoLayerTest, TheSocketThreadStartingToReadLeavesTheMarkOfARequestInFlight)
{
    // The connection is published before the socket thread starts reading, and a request the
    // main thread sends in between must stay awaited: else the connection event, taking the
    // connection for idle, drops it before the answer comes.
    ProtoLayer* layer = client();
    // Asserted first, because the check at the end means something only if the mark was set before
    // the call.
    ASSERT_TRUE(layer->isAwaitingResponse());
    // Without a connection only the start of the reading loop runs.
    layer->processSocketMessage(nullptr);
    EXPECT_TRUE(layer->isAwaitingResponse());
}

// Seeding twice with 77 must give the same next number, even with two random strings made in
// between. If getRandomString drew from the shared drand48 sequence, the second number would
// differ.
TEST(RandomString, GivesLettersOnlyAndLeavesTheGameGeneratorAlone)
{
    srand48(77);
    const double expected = drand48();
    srand48(77);
    // Room for 32 letters and the closing null.
    char first[33];
    char second[33];
    ProtoLayer::getRandomString(first, 32);
    ProtoLayer::getRandomString(second, 32);
    EXPECT_EQ(drand48(), expected);

    EXPECT_EQ(std::strlen(first), 32u);
    for (const char letter : std::string(first) + second) {
        EXPECT_TRUE((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) << letter;
    }
    // A new seed each call.
    EXPECT_STRNE(first, second);
}

TEST(SocketThreadSettings, AnEnvironmentPortOutsideOneTo65535IsIgnored)
{
    SocketThread::destroyInstance();
    unsetenv("GLINTRAIL_SERVICE_PORT");
    // Read with the variable unset, so the test does not depend on what the default is.
    const int defaultPort = SocketThread::getInstance()->getPort();
    SocketThread::destroyInstance();
    // 108107 does not fit a port: cut to 16 bits it would pass as 42571. "80x" starts with a valid
    // number but has a letter after it.
    for (const char* port : {"108107", "65536", "0", "-80", "80x", ""}) {
        setenv("GLINTRAIL_SERVICE_PORT", port, 1);
        EXPECT_EQ(SocketThread::getInstance()->getPort(), defaultPort) << port;
        // The variable is read when the instance is made, so each value needs a new one.
        SocketThread::destroyInstance();
    }
    unsetenv("GLINTRAIL_SERVICE_PORT");
}

TEST(SocketThreadSettings, ComeFromTheEnvironmentAndTheCommandLine)
{
    SocketThread::destroyInstance();
    setenv("GLINTRAIL_SERVICE_HOST", "promo.test", 1);
    setenv("GLINTRAIL_SERVICE_PORT", "9100", 1);
    SocketThread* socketThread = SocketThread::getInstance();
    // Cleared once the instance exists, so the values checked next are those it kept, and later
    // tests do not inherit them.
    unsetenv("GLINTRAIL_SERVICE_HOST");
    unsetenv("GLINTRAIL_SERVICE_PORT");
    EXPECT_EQ(socketThread->getHost(), "promo.test");
    EXPECT_EQ(socketThread->getPort(), 9100);

    struct Case {
        const char* address;
        bool accepted;
        const char* host;
        int port;
    };
    // Each case starts from promo.test:9100.
    const Case cases[] = {{"127.0.0.1:9000", true, "127.0.0.1", 9000},
                          {"example.org", true, "example.org", 9100},
                          {"", false, "promo.test", 9100},
                          {":9000", false, "promo.test", 9100},
                          {"host:", false, "promo.test", 9100},
                          {"host:80x", false, "promo.test", 9100},
                          {"host:0", false, "promo.test", 9100},
                          {"host:65536", false, "promo.test", 9100}};
    for (const Case& c : cases) {
        socketThread->setHost("promo.test");
        socketThread->setPort(9100);
        EXPECT_EQ(socketThread->setServiceAddress(c.address), c.accepted) << c.address;
        EXPECT_EQ(socketThread->getHost(), c.host) << c.address;
        EXPECT_EQ(socketThread->getPort(), c.port) << c.address;
    }
    SocketThread::destroyInstance();
}

// Round trips to the local Python promotion peer: a configuration request through the client
// until its result reaches the callbacks on the main thread (connection included, as the client
// opens one per burst of requests), and a bare frame exchange on an open connection.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "Server/FrameReader.h"
#include "Server/ProtoLayer.h"
#include "Server/SocketThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "server/PromoPeer.h"

namespace {

// Both benchmarks start their peer with this list, and both send the same game id that is named
// here.
std::vector<std::string> peerArguments()
{
    // The peer checks what it receives against these; a mismatch would print a line per request.
    return {"--connections", "1000000", "--lifetime", "120", "--equal-version", "--quiet", "--game-id", "glintrail"};
}

// Drives the real client singletons against a peer process. Path, host, port, game id and callback
// are all set before the first request, and the singletons are destroyed at the end so that no
// later benchmark inherits them.
void BM_ClientRoundTrip(benchmark::State& state)
{
    engine::setLogToStderr(false);
    const std::filesystem::path directory = std::filesystem::temp_directory_path() / "glintrail-bench-server";
    std::filesystem::create_directories(directory);
    engine::FileUtils::getInstance().setWritablePath(directory.string());
    PromoPeer peer(peerArguments());
    if (peer.port() == 0) {
        state.SkipWithError("the peer did not start");
        return;
    }
    orvgames::SocketThread::getInstance()->setHost("127.0.0.1");
    orvgames::SocketThread::getInstance()->setPort(peer.port());
    orvgames::ProtoLayer* client = orvgames::ProtoLayer::getInstance();
    client->setGameId("glintrail");
    bool answered = false;
    // A message whose type is not 10 leaves the flag alone, and the || keeps it set once the
    // result has come. The lambda refers to a local variable, so the client must not outlive this
    // function.
    client->registerMessageCallback([&](ProtobufCMessage*, int type) { answered = answered || type == 10; }, &state);

    for (auto _ : state) {
        // Cleared before the request goes out; otherwise the previous answer would end the wait at
        // once.
        answered = false;
        client->getConfig();
        while (!answered) {
            // The callbacks run from inside this call, on this thread, so the loop has to keep
            // turning for the flag to change. The time step is zero because no game time should
            // pass.
            engine::Director::getInstance()->mainLoop(0.0f);
        }
    }
    orvgames::ProtoLayer::destroyInstance();
    orvgames::SocketThread::destroyInstance();
    std::filesystem::remove_all(directory);
}

// Returns a connected descriptor that the caller must close, or -1. If socket() fails, connect()
// fails on the bad descriptor too, so one branch covers both cases.
int connectTo(int port)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(descriptor);
        return -1;
    }
    const int on = 1;
    // Turns off Nagle's algorithm, which could hold back a small request until earlier data is
    // acknowledged and so distort the timing.
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return descriptor;
}

// Connecting and building the request happen once, before the loop. An iteration covers sending
// the ready frame, receiving the answer and unpacking it.
void BM_FrameRoundTripOnOpenConnection(benchmark::State& state)
{
    PromoPeer peer(peerArguments());
    const int descriptor = peer.port() != 0 ? connectTo(peer.port()) : -1;
    if (descriptor < 0) {
        state.SkipWithError("the peer did not start");
        return;
    }
    std::string deviceId;
    std::string gameId = "glintrail";
    ClientBaseMessage session;
    // The init call fills in the descriptor and the defaults, so it has to come before the fields
    // are set.
    client_base_message__init(&session);
    session.useruniquestring = deviceId.data();
    GetConfig request;
    get_config__init(&request);
    request.reply = &session;
    request.gameinternalid = gameId.data();
    unsigned int length = 0;
    unsigned char* frame = orvgames::buildFrame(&request.base, kMessageTypeGetConfig, &length);

    // Lives across iterations, so bytes received beyond one frame are kept for the next pass.
    orvgames::Buffer buffer;
    for (auto _ : state) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE, which would end the process.
        send(descriptor, frame, length, MSG_NOSIGNAL);
        bool answered = false;
        while (!answered) {
            // TCP may deliver a frame in pieces, so room for a full chunk is made before each
            // recv, and frames are taken only once the received count is recorded.
            buffer.makeSpace(orvgames::kReceiveChunk);
            const ssize_t got = recv(descriptor, buffer.beginWrite(), orvgames::kReceiveChunk, 0);
            // Zero means the peer closed the connection, a negative value an error. The break
            // leaves only the inner loop; the check on `answered` after it ends the outer one.
            if (got <= 0) {
                state.SkipWithError("the peer closed");
                break;
            }
            buffer.hasWritten(static_cast<std::size_t>(got));
            orvgames::takeCompleteFrames(buffer, [&](ProtobufCMessage* message, int) {
                protobuf_c_message_free_unpacked(message, nullptr);
                answered = true;
            });
        }
        if (!answered) {
            break;
        }
    }
    std::free(frame);
    close(descriptor);
}

}  // namespace

// Wall-clock time is used because much of a round trip is spent waiting on another process, which
// this process's CPU time would not show.
BENCHMARK(BM_ClientRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FrameRoundTripOnOpenConnection)->Unit(benchmark::kMicrosecond)->UseRealTime();

/*
 * Keeps one TCP connection to the service on a background thread and lets the main thread send on
 * it and end it. start launches startSocketThread, which connects, publishes the descriptor in
 * _socket, then sets _connected and stays inside ProtoLayer's receive loop until the connection is
 * over. The outcome goes to ProtoLayer as a succeeded, disconnected or failed broadcast.
 * _socketMutex guards _socket and _host, while the two flags and the port are atomics.
 */
#include "Server/SocketThread.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include <sys/socket.h>

#include "Server/ProtoLayer.h"
#include "engine/base/Log.h"

namespace orvgames {

namespace {
SocketThread* sInstance = nullptr;
#if GLINTRAIL_NATIVE_NETWORK
constexpr bool kConnectionThread = true;
#else
// A build without threads (the browser's) has no connection thread: the service stays quiet.
constexpr bool kConnectionThread = false;
#endif
}  // namespace

SocketThread* SocketThread::getInstance()
{
    if (sInstance == nullptr) {
        sInstance = new SocketThread();
    }
    return sInstance;
}

void SocketThread::destroyInstance()
{
    if (sInstance != nullptr) {
        sInstance->endConnection();
        // The thread calls getInstance itself while it runs, so it is waited for before the
        // pointer is cleared; otherwise that call could create a second instance.
        sInstance->join();
        delete sInstance;
        sInstance = nullptr;
    }
}

SocketThread::SocketThread()
{
    if (const char* host = std::getenv("GLINTRAIL_SERVICE_HOST")) {
        _host = host;
    }
    if (const char* port = std::getenv("GLINTRAIL_SERVICE_PORT")) {
        // Held to the range a --service-host port must keep: 108107 would wrap to another port.
        const std::string_view digits(port);
        int number = 0;
        // from_chars stops at the first character it can't use, so end must reach the end of the
        // text: 80x parses as 80 and is still refused, and -5 falls to the range check.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() && number >= 1 &&
            number <= 65535) {
            _port = number;
        } else {
            engine::log("SocketThread: GLINTRAIL_SERVICE_PORT=%s is not a port from 1 to 65535; ignored", port);
        }
    }
}

SocketThread::~SocketThread() = default;

int SocketThread::start()
{
    engine::log("SocketThread::start");
    if (!kConnectionThread) {
        engine::log("SocketThread: this build has no connection thread");
        return -1;
    }
    // Assigning to a std::thread that is still joinable terminates the program, so the previous
    // one is joined first. This blocks for as long as that thread runs.
    join();
    // Set before the thread exists, so it can't overwrite the thread's own reset to false.
    _connecting = true;
    _thread = std::thread([this] { startSocketThread(); });
    return 0;
}

void SocketThread::startSocketThread()
{
    engine::log("SocketThread::startSocketThread");
    ODSocket::Init();
    const std::string host = getHost();
    const int port = _port > 0 ? _port.load() : kDefaultPort;

    ODSocket socket;
    bool connected = false;
    if (socket.Create(AF_INET, SOCK_STREAM, 0)) {
        connected = socket.ConnectWithName(host.c_str(), static_cast<unsigned short>(port));
    }
    ProtoLayer* client = ProtoLayer::getInstance();
    if (connected) {
        {
            std::lock_guard<std::mutex> lock(_socketMutex);
            _socket = socket;
        }
        // Before the flag is published: the main thread sends on this connection only after it.
        client->prepareForConnection();
        _connected = true;
    }
    // Cleared after _connected is set, so on success there is no moment in which both flags are
    // false.
    _connecting = false;

    if (connected) {
        engine::log("connected to server:%s:%d", host.c_str(), port);
        client->broadcastConnectionSucceeded();
        client->processSocketMessage(nullptr);
        // A quiet close returns without closing.
        closeSocket(nullptr, 0);
        engine::log("disconnected by server:%s:%d", host.c_str(), port);
        _connected = false;
        client->broadcastConnectionDisconnected();
    } else {
        // Open here means that Create worked and the connect did not. This descriptor never
        // reached _socket, so closeSocket would not find it.
        if (socket.isOpen()) {
            socket.Close(nullptr, 0);
        }
        client->broadcastConnectionFailed();
        engine::logWarning("connect to server:%s:%d failed", host.c_str(), port);
    }
}

ODSocket SocketThread::getSocket() const
{
    std::lock_guard<std::mutex> lock(_socketMutex);
    return _socket;
}

void SocketThread::setHost(const std::string& host)
{
    std::lock_guard<std::mutex> lock(_socketMutex);
    _host = host;
}

std::string SocketThread::getHost() const
{
    std::lock_guard<std::mutex> lock(_socketMutex);
    return _host;
}

bool SocketThread::hasHost() const
{
    if (!kConnectionThread) {
        return false;
    }
    std::lock_guard<std::mutex> lock(_socketMutex);
    return !_host.empty();
}

bool SocketThread::setServiceAddress(const std::string& hostAndPort)
{
    // The last colon splits, so a:b:80 gives host a:b and port 80. Without a colon, npos makes
    // substr take the whole text, and _port keeps its value.
    const auto colon = hostAndPort.rfind(':');
    const std::string host = hostAndPort.substr(0, colon);
    int port = 0;
    if (colon != std::string::npos) {
        const std::string digits = hostAndPort.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 1 ||
            port > 65535) {
            return false;
        }
    }
    // Checked before either setter runs, so :80 is refused with the port unchanged.
    if (host.empty()) {
        return false;
    }
    setHost(host);
    if (colon != std::string::npos) {
        setPort(port);
    }
    return true;
}

int SocketThread::send(const char* data, int length)
{
    std::lock_guard<std::mutex> lock(_socketMutex);
    if (!_socket.isOpen()) {
        return -1;
    }
    return _socket.Send(data, length, 0);
}

void SocketThread::endConnection()
{
    std::lock_guard<std::mutex> lock(_socketMutex);
    _socket.Shutdown();
}

void SocketThread::join()
{
    if (_thread.joinable()) {
        _thread.join();
    }
}

void SocketThread::closeSocket(const char* file, int line)
{
    std::lock_guard<std::mutex> lock(_socketMutex);
    // The receive loop may have closed the socket already when startSocketThread calls this again;
    // the second call then does nothing.
    if (_socket.isOpen()) {
        _socket.Close(file, line);
    }
}

}  // namespace orvgames

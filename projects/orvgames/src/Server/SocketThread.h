#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "Server/ODSocket.h"

namespace orvgames {

// Owns the connection to the promotion server: one background thread per connection, which
// connects, runs ProtoLayer's receive loop and is the only one to close the descriptor. The
// main thread sends whole frames and ends a connection with a shutdown, both under the socket
// lock, so it never touches a descriptor after it was closed.
class SocketThread {
public:
    static constexpr int kDefaultPort = 8080;

    static SocketThread* getInstance();
    // Ends any connection and waits for its thread.
    static void destroyInstance();

    // Starts a connection thread; a previous, finished one is joined first.
    int start();
    // The thread body: connect, receive until the connection ends, report.
    void startSocketThread();

    void setConnectionStatus(bool connected) { _connected = connected; }
    bool isConnected() const { return _connected; }
    bool isConnecting() const { return _connecting; }
    ODSocket getSocket() const;

    // Settings: from GLINTRAIL_SERVICE_HOST and GLINTRAIL_SERVICE_PORT at construction, or the
    // command line. No host: nothing connects. A port of 0 or below means kDefaultPort.
    void setHost(const std::string& host);
    std::string getHost() const;
    void setPort(int port) { _port = port; }
    int getPort() const { return _port; }
    bool hasHost() const;
    // "HOST" or "HOST:PORT", as the command line gives it; a port is only changed when given.
    // False, with nothing changed, for an empty host or a port that is not a number in 1...65535.
    bool setServiceAddress(const std::string& hostAndPort);

    // Main thread: one send of a whole frame on the current connection (ODSocket::Send result,
    // -1 without a connection).
    int send(const char* data, int length);
    // Main thread: makes the connection thread see end of stream; it closes and reports.
    void endConnection();
    // Waits for the connection thread, if any, to finish.
    void join();
    // Connection thread: closes the descriptor (once) and forgets it.
    void closeSocket(const char* file, int line);

private:
    SocketThread();
    ~SocketThread();

    std::atomic<bool> _connected{false};
    std::atomic<bool> _connecting{false};

    mutable std::mutex _socketMutex;  // guards the descriptor's lifetime and the host
    ODSocket _socket;
    std::string _host;
    std::atomic<int> _port{0};

    std::thread _thread;  // main thread only
};

}  // namespace orvgames

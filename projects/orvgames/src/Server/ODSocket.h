#pragma once

namespace orvgames {

// One TCP endpoint. Copies name the same descriptor: whoever closes it must be the only one
// still using it (SocketThread arranges that).
class ODSocket {
public:
    static constexpr int kSelectFailed = -1;
    static constexpr int kSelectTimedOut = 0;
    static constexpr int kSelectReadable = -2;
    static constexpr int kSelectOther = -3;

    explicit ODSocket(int descriptor = -1) : _descriptor(descriptor) {}

    // Nothing to prepare on POSIX systems.
    static int Init() { return 0; }

    bool Create(int family, int type, int protocol);
    // Resolves, connects blocking, then turns on TCP no-delay and non-blocking mode.
    bool ConnectWithName(const char* host, unsigned short port);
    // Waits up to one second for the socket to become readable (or closed by the peer).
    int Select();
    // Never raises SIGPIPE; a full send buffer counts as 0 bytes sent, not as an error.
    int Send(const char* data, int length, int flags);
    int Recv(char* data, int length, int flags);
    // Ends both directions without giving up the descriptor, so another thread blocked on it
    // wakes up and sees end of stream.
    void Shutdown();
    // `file` names the calling site in the log; null logs nothing.
    void Close(const char* file, int line);

    int descriptor() const { return _descriptor; }
    bool isOpen() const { return _descriptor != -1; }

private:
    int _descriptor;
};

}  // namespace orvgames

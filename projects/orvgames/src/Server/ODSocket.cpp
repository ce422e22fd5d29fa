/*
 * Wraps one TCP descriptor for a client: opening, connecting by name, waiting, reading, writing
 * and closing. Order matters: Create must supply the descriptor before ConnectWithName can use it,
 * and a successful connect leaves the socket non-blocking, so Select is the call that waits.
 * Failures come back as false or a negative number.
 */
#include "Server/ODSocket.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace orvgames {

bool ODSocket::Create(int family, int type, int protocol)
{
    // Close-on-exec, so a program started by this process does not inherit the connection.
    _descriptor = ::socket(family, type | SOCK_CLOEXEC, protocol);
    engine::log("ODSocket::Create fd:%d", _descriptor);
    return _descriptor != -1;
}

bool ODSocket::ConnectWithName(const char* host, unsigned short port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host == nullptr || ::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    // The hints limit the results to AF_INET, which makes this cast valid. The address is copied
    // because the list is freed next.
    sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);

    if (::connect(_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        engine::log("ConnectWithName errno:%d,addr:%u,m_sock:%d", errno, static_cast<unsigned>(address.sin_addr.s_addr),
                    _descriptor);
        return false;
    }
    const int on = 1;
    ::setsockopt(_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::fcntl(_descriptor, F_SETFL, ::fcntl(_descriptor, F_GETFL) | O_NONBLOCK);
    return true;
}

int ODSocket::Select()
{
    // poll rather than select: no limit on the descriptor's number.
    pollfd entry{_descriptor, POLLIN, 0};
    const int rc = ::poll(&entry, 1, 1000);
    if (rc < 0) {
        return errno == EINTR ? kSelectOther : kSelectFailed;
    }
    if (rc == 0) {
        return kSelectTimedOut;
    }
    // poll reports a closed descriptor at once with POLLNVAL, but ignores -1, which simply times
    // out after the second.
    if ((entry.revents & POLLNVAL) != 0) {
        return kSelectFailed;
    }
    // Hang-up and error count as readable so that the next Recv reports the end or the error.
    if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        return kSelectReadable;
    }
    return kSelectOther;
}

int ODSocket::Send(const char* data, int length, int flags)
{
    const ssize_t sent = ::send(_descriptor, data, static_cast<std::size_t>(length), flags | MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return 0;
    }
    return static_cast<int>(sent);
}

// Unlike Send, this passes on -1 with errno EAGAIN when nothing is waiting; 0 means the peer ended
// the stream.
int ODSocket::Recv(char* data, int length, int flags)
{
    return static_cast<int>(::recv(_descriptor, data, static_cast<std::size_t>(length), flags));
}

void ODSocket::Shutdown()
{
    if (_descriptor != -1) {
        ::shutdown(_descriptor, SHUT_RDWR);
    }
}

void ODSocket::Close(const char* file, int line)
{
    if (file != nullptr) {
        engine::log("ODSocket::Close fd:%d file:%s -- %d", _descriptor, file, line);
    }
    if (_descriptor != -1) {
        ::close(_descriptor);
        _descriptor = -1;
    }
}

}  // namespace orvgames

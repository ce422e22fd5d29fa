#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace glintrail::test {

// The web API stand-in of tests/peers/web_api.py, running as a child process on loopback.
class WebApiPeer {
public:
    WebApiPeer();
    ~WebApiPeer();
    WebApiPeer(const WebApiPeer&) = delete;
    WebApiPeer& operator=(const WebApiPeer&) = delete;

    bool isRunning() const { return _port != 0; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;

    // Forgets every route and every request seen.
    void reset();
    // Adds or replaces a route; `json` as the peer's control API describes it.
    void route(const std::string& json);
    // Paths (with query) of the GETs answered so far, in order.
    std::vector<std::string> requests() const;

private:
    pid_t _pid = -1;
    int _stdin = -1;
    int _port = 0;
};

// An address on loopback that refuses connections.
std::string refusingUrl();

}  // namespace glintrail::test

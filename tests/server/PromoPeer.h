#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// The Python promotion server of tests/peers, run as a child process on a free loopback port.
class PromoPeer {
public:
    // Starts the peer with extra command-line arguments and waits for its port.
    explicit PromoPeer(const std::vector<std::string>& arguments);
    ~PromoPeer();
    PromoPeer(const PromoPeer&) = delete;
    PromoPeer& operator=(const PromoPeer&) = delete;

    int port() const { return _port; }
    // Waits for the peer to exit by itself (killing it after `seconds`) and gives its report
    // lines; the exit code is 0 when it found nothing wrong.
    int finish(double seconds = 30.0);
    const std::vector<std::string>& lines() const { return _lines; }
    long countLines(const std::string& text) const;
    std::string report() const;

private:
    bool readLine(std::string& line, double seconds);

    pid_t _pid = -1;
    int _output = -1;
    int _port = 0;
    int _exitCode = -1;
    std::string _pending;
    std::vector<std::string> _lines;
};

/*
 * Runs a Python script as a child process and reads its standard output through a pipe. The
 * constructor spawns the child and takes the port from its first line. finish then stores the
 * remaining lines until the output ends, reaps the child and keeps its exit code. countLines and
 * report look at those stored lines, so they have nothing to show before finish.
 */
#include "server/PromoPeer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

PromoPeer::PromoPeer(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {"/usr/bin/python3", PROMO_PEER_SCRIPT, "--proto-dir", PROMO_PROTO_PYTHON_DIR};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of argv, so argv must stay unchanged until the spawn.
    // posix_spawn finds the end of the list by the null pointer.
    std::vector<char*> raw;
    for (std::string& argument : argv) {
        raw.push_back(argument.data());
    }
    raw.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (posix_spawn(&_pid, raw[0], &actions, nullptr, raw.data(), environ) != 0) {
        _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the write end. If this one stayed open, read would never
    // report the end of the output.
    close(pipeEnds[1]);
    _output = pipeEnds[0];

    std::string line;
    // "PORT 40123" gives port 40123. With no such line first, the port stays 0.
    if (_pid > 0 && readLine(line, 20.0) && line.rfind("PORT ", 0) == 0) {
        _port = std::stoi(line.substr(5));
    }
}

PromoPeer::~PromoPeer()
{
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_output >= 0) {
        close(_output);
    }
}

// The deadline covers the whole line, however many reads it takes. Bytes after the newline wait in
// _pending: a chunk "a\nb" gives "a" now and keeps "b" for the next call.
bool PromoPeer::readLine(std::string& line, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto newline = _pending.find('\n');
        if (newline != std::string::npos) {
            line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{_output, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[4096];
        const ssize_t got = read(_output, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        _pending.append(chunk, static_cast<std::size_t>(got));
    }
}

int PromoPeer::finish(double seconds)
{
    std::string line;
    while (readLine(line, seconds)) {
        _lines.push_back(line);
    }
    if (_pid > 0) {
        // Its output ends a moment before the process does.
        int status = 0;
        pid_t done = 0;
        // Up to 500 tries with 10 ms between them, so about five seconds.
        for (int tries = 0; tries < 500 && (done = waitpid(_pid, &status, WNOHANG)) == 0; ++tries) {
            usleep(10000);
        }
        if (done == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
            status = -1;
        }
        _exitCode = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A reaped pid may be reused by the system, so the destructor must not signal it. A second
        // finish returns the stored code.
        _pid = -1;
    }
    return _exitCode;
}

long PromoPeer::countLines(const std::string& text) const
{
    return std::count_if(_lines.begin(), _lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string PromoPeer::report() const
{
    std::string all;
    for (const std::string& line : _lines) {
        all += line + "\n";
    }
    return all;
}

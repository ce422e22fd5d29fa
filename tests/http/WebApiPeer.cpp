/*
 * Runs a Python web server as a child process and steers it over HTTP. The constructor spawns the
 * script with pipes on its stdin and stdout and reads the port it prints; from then on, routes,
 * resets and the request list go through control addresses on that port. The open stdin pipe keeps
 * the child alive, and the destructor closes it and waits for the exit.
 */
#include "http/WebApiPeer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glintrail::test {

namespace {

std::size_t appendBody(char* bytes, std::size_t size, std::size_t count, void* context)
{
    static_cast<std::string*>(context)->append(bytes, size * count);
    // libcurl takes any other count than the one offered as a write error and stops the transfer.
    return size * count;
}

// One control call; throws when the peer does not answer 200, so a broken fixture is loud.
std::string control(const std::string& url, const std::string* postBody)
{
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without this, libcurl reports success for a 404 and the check below would miss it.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // A null pointer means GET, while any string, even an empty one, means POST. libcurl does not
    // copy these bytes, so the caller's string must last until the transfer ends.
    if (postBody) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        throw std::runtime_error("web API peer control failed: " + url + ": " + curl_easy_strerror(result));
    }
    return body;
}

}  // namespace

// Failures here do not throw; they leave `_port` at 0, which `isRunning` reports.
WebApiPeer::WebApiPeer()
{
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // The child must not keep the writing end of its own stdin, or it would never see that pipe
    // close.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char python[] = "/usr/bin/python3";
    char script[] = GLINTRAIL_WEB_API_PEER;
    char* argv[] = {python, script, nullptr};
    const int spawned = posix_spawn(&_pid, python, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copies of the child's ends. With `output[1]` still open here, reading
    // the port would hang if the child died before printing it.
    close(input[0]);
    close(output[1]);
    _stdin = input[1];
    if (spawned != 0) {
        // Tells the destructor that there is no child to wait for.
        _pid = -1;
        close(output[0]);
        return;
    }
    FILE* lines = fdopen(output[0], "r");
    int port = 0;
    // Blocks until the child prints its port or closes its stdout, so a successful constructor
    // returns with the port known.
    if (lines && std::fscanf(lines, "%d", &port) == 1) {
        _port = port;
    }
    if (lines) {
        std::fclose(lines);
    }
}

WebApiPeer::~WebApiPeer()
{
    if (_stdin >= 0) {
        close(_stdin);  // the peer exits when its stdin closes
    }
    if (_pid > 0) {
        int status = 0;
        // Must follow the close above, since the child runs until its stdin ends. Waiting also
        // keeps it from staying behind as a zombie.
        waitpid(_pid, &status, 0);
    }
}

std::string WebApiPeer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void WebApiPeer::reset()
{
    // An empty body still makes the call a POST.
    const std::string empty;
    control(url("/_control/reset"), &empty);
}

void WebApiPeer::route(const std::string& json)
{
    control(url("/_control/route"), &json);
}

std::vector<std::string> WebApiPeer::requests() const
{
    const std::string listing = control(url("/_control/requests"), nullptr);
    rapidjson::Document document;
    document.Parse(listing.c_str());
    std::vector<std::string> paths;
    if (document.IsArray()) {
        for (const auto& path : document.GetArray()) {
            paths.emplace_back(path.GetString());
        }
    }
    return paths;
}

std::string refusingUrl()
{
    // A port that was free a moment ago and has no listener now.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at `bind`; `getsockname` then reads
    // back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/api";
}

}  // namespace glintrail::test

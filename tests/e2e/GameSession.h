#pragma once

#include <functional>
#include <memory>
#include <string>

#include "GameApp.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "screens/SceneSearch.h"

namespace gamesession {
// What a desktop launch sets up around the game: the built asset pack, the desktop's answers to
// the host calls and the writable directory (the store included) `dataDirectory`, which ends
// with '/'; and undoing it as a process exit would.
void prepareEnvironment(const std::string& dataDirectory);
void tearDownEnvironment();
}  // namespace gamesession

// The whole game as a desktop player starts it, on the headless host, with the built asset pack,
// the desktop's answers to the host calls and its writable directory (the store included) in
// `dataDirectory`, which ends with '/'. Leaving it undoes what a process
// exit would, so the next session in the same process starts like a new launch.
class GameSession {
public:
    explicit GameSession(const std::string& dataDirectory, long seed = 1,
                         const engine::Size& frameSize = {1280.0f, 720.0f});
    // As the host would launch it with `settings` (a level started directly, for one).
    GameSession(const std::string& dataDirectory, const GameLaunchSettings& settings,
                const engine::Size& frameSize = {1280.0f, 720.0f});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::HeadlessHost& host() { return *_host; }

    // Steps until a screen of type T is on stage and no hand-over runs; false after `maxFrames`.
    template <typename T>
    bool waitFor(int maxFrames = 600)
    {
        return _host->runUntil([] { return scenesearch::find<T>() && !scenesearch::inTransition(); }, maxFrames);
    }
    void tap(const engine::Node* node) { _host->tap(scenesearch::centreOf(node)); }
    // Runs one more frame drawn by the software renderer into a PNG of the frame's size at `path`.
    bool screenshot(const std::string& path);

private:
    std::unique_ptr<engine::HeadlessHost> _host;
    std::unique_ptr<GameApp> _app;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Base/ORVAudioManager.h"
#include "Promotion/PlatformCalls.h"
#include "SceneSearch.h"
#include "ScreenAssets.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Scene.h"
#include "support/StoreFixture.h"

// The host's answers as a device without any promotion gives them: the installed version is
// the build's, and every call is kept for the tests to read ("name" or "name(argument)").
class RecordingPlatformCalls : public orvgames::PlatformCalls {
public:
    static constexpr int kInstalledVersion = 100;

    explicit RecordingPlatformCalls(std::vector<std::string>* calls) : _calls(calls) {}
    void callStaticJavaFunctionByName(const char* name) override { _calls->push_back(name); }
    void callStaticJavaFunctionByNameINT(const char* name, int value) override
    {
        _calls->push_back(std::string(name) + "(" + std::to_string(value) + ")");
    }
    void callStaticJavaFunctionByNameSTRING(const char* name, const char* text) override
    {
        _calls->push_back(std::string(name) + "(" + text + ")");
    }
    bool callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char*) override
    {
        _calls->push_back(name);
        return false;
    }
    int callStaticJavaFunctionByNameReturnInt(const char* name) override
    {
        _calls->push_back(name);
        return std::string(name) == "getAppVersion" ? kInstalledVersion : 0;
    }
    std::optional<std::string> callStringStaticJavaFunctionByName(const char* name) override
    {
        _calls->push_back(name);
        return std::nullopt;
    }

private:
    std::vector<std::string>* _calls;
};

// A fresh installation on the headless host, with the stand-in assets and a 1280 x 720 design
// area, ready to show one screen and tap on it.
class ScreenFixture : public StoreFixture {
protected:
    using Kind = engine::AudioRequest::Kind;
    using Key = engine::EventKeyboard::KeyCode;

    void SetUp() override;
    void TearDown() override;

    engine::HeadlessHost& host() { return *_host; }
    engine::RecordingAudioBackend& audio() { return _host->getAudio(); }
    static orvgames::ORVAudioManager& switchboard() { return *orvgames::ORVAudioManager::getInstance(); }

    // Shows `scene` at once, in place of any running one, and lets it enter.
    void show(engine::Scene* scene);
    static engine::Scene* runningScene() { return scenesearch::runningScene(); }
    static bool inTransition() { return scenesearch::inTransition(); }
    // Steps until no hand-over is under way; false if one is still running after `maxFrames`.
    bool finishTransition(int maxFrames = 600);

    template <typename T>
    static T* find(engine::Node* from = nullptr)
    {
        return scenesearch::find<T>(from);
    }

    static engine::Vec2 centreOf(const engine::Node* node) { return scenesearch::centreOf(node); }
    void tap(const engine::Node* node) { _host->tap(centreOf(node)); }
    // Down on the node's centre, a move of `offset`, up there.
    void pressAndMove(const engine::Node* node, const engine::Vec2& offset);

    std::size_t effectsNamed(const std::string& path);
    bool logged(const std::string& text) const { return _host->countLogLinesContaining(text) > 0; }

    bool calledPlatform(const std::string& call) const;

    std::unique_ptr<ScreenAssets> assets;
    std::vector<std::string> platformCalls;

private:
    static void dropScreenSingletons();

    std::unique_ptr<engine::HeadlessHost> _host;
};

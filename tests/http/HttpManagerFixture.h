#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Data/ORVUserDefaultManager.h"
#include "Http/ORVHttpManager.h"
#include "Http/ORVHttpManagerDelegate.h"
#include "Promotion/ORVBridge.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "http/LogCapture.h"
#include "http/WebApiPeerTest.h"
#include "http/ZipBuilder.h"

namespace glintrail::test {

// Records what the manager reports, with the frame it arrived in.
class RecordingDelegate : public orvgames::ORVHttpManagerDelegateProtocol {
public:
    void onError(orvgames::ORVHttpManager::ErrorCode code) override
    {
        errors.push_back(code);
        record();
    }
    void onProgress(int percent) override
    {
        progress.push_back(percent);
        record();
    }
    void onSuccess() override
    {
        ++successes;
        record();
    }
    bool finished() const { return successes > 0 || !errors.empty(); }

    std::vector<orvgames::ORVHttpManager::ErrorCode> errors;
    std::vector<int> progress;
    int successes = 0;
    std::vector<long> callbackFrames;
    long frame = 0;
    std::thread::id callbackThread;

private:
    void record()
    {
        callbackFrames.push_back(frame);
        callbackThread = std::this_thread::get_id();
    }
};

// A manager on a fresh writable directory and store, with a built-in asset directory in the
// search paths and the web API stand-in as its server.
class HttpManagerFixture : public WebApiPeerTest {
protected:
    void SetUp() override
    {
        WebApiPeerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        root = makeTemporaryDirectory();
        builtin = root + "builtin/";
        storage = root + "orvTmpDir/";
        std::filesystem::create_directories(builtin);
        engine::FileUtils::getInstance().setWritablePath(root);
        engine::FileUtils::getInstance().setSearchPaths({builtin});
        engine::UserDefault::setStorePath(root + "store.db");
        startManager();
    }

    void TearDown() override
    {
        orvgames::ORVHttpManager::destroyInstance();
        orvgames::ORVBridge::resetState();
        engine::Application::getInstance().setLanguageCode("");
        orvgames::ORVUserDefaultManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setSearchPaths({});
        removeTree(root);
    }

    // The start-up sequence of the game, against the stand-in.
    void startManager()
    {
        // The identifiers the version query carries, as the game starts the bridge.
        orvgames::ORVBridge::init(orvgames::glintrailLaunchArguments(""));
        engine::Director::getInstance()->setWinSize({1280, 720});
        engine::Application::getInstance().setLanguageCode("en");
        manager = orvgames::ORVHttpManager::getInstance();
        manager->setLowSpeedTime(1);
        manager->init();
        manager->setVersionFileUrl(peer->url("/api").c_str());
        manager->setDelegate(&delegate);
    }

    void restartManager()
    {
        orvgames::ORVHttpManager::destroyInstance();
        delegate = RecordingDelegate();
        startManager();
    }

    // Runs frames until `done` holds; gives up after a generous wall-clock time.
    bool runFramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void runFrame()
    {
        ++delegate.frame;
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            runFrame();
        }
    }

    // Until the update has an outcome and its thread has ended, and the messages after it are in.
    void runUpdateToTheEnd()
    {
        ASSERT_TRUE(runFramesUntil([&] { return delegate.finished() && !manager->isUpdating(); }));
        runFrames(10);
    }

    // The player's settings, where the manager keeps its values.
    std::string setting(const char* key)
    {
        return orvgames::ORVUserDefaultManager::getInstance()->getStringForKey(key, "");
    }
    void storeSetting(const char* key, const std::string& value)
    {
        orvgames::ORVUserDefaultManager::getInstance()->setStringForKey(key, value);
    }

    // The document route: `members` are the JSON members of the document.
    void serveDocument(const std::string& members, const std::string& prefix = "ORV01")
    {
        peer->route(R"({"path": "/api", "prefix": ")" + prefix + R"(", "document": {)" + members + "}}");
    }
    std::string packageUrl(const std::string& path = "/files/pack.zip") const { return peer->url(path); }

    int countInSearchPaths(const std::string& path) const
    {
        const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // The update in use, once, in front of the built-in pack, and no other folder of the storage.
    bool storageLeadsTheSearchPaths() const
    {
        const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
        const std::string active = manager->activeVersionFolder();
        const auto fromStorage = std::count_if(paths.begin(), paths.end(),
                                               [&](const std::string& path) { return path.rfind(storage, 0) == 0; });
        return active.empty() ? fromStorage == 0 : !paths.empty() && paths.front() == active && fromStorage == 1;
    }
    // Where the update in use keeps its files.
    std::string active() const { return manager->activeVersionFolder(); }

    // Files below the writable directory that are neither the store's, built in, nor in storage.
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string path = entry.path().string();
            const bool allowed = entry.is_directory() || path.rfind(root + "store.db", 0) == 0 ||
                                 path.rfind(builtin, 0) == 0 || path.rfind(storage, 0) == 0;
            if (!allowed) {
                stray.push_back(path);
            }
        }
        return stray;
    }

    std::string root, builtin, storage;
    RecordingDelegate delegate;
    orvgames::ORVHttpManager* manager = nullptr;
    LogCapture logs;
};

}  // namespace glintrail::test

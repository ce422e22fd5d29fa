/*
 * Sets up a fresh client for each test and gives the tools to drive and watch it. SetUp points the
 * engine at a temporary directory, installs fixed platform answers and clears the server address;
 * TearDown destroys the client and undoes the engine settings a later test could notice. A test
 * gets the layer from client(), may call connectTo to give it a server, and runs engine frames
 * with runFramesUntil while the socket thread works. Deliveries end up in _seen, and log lines in
 * a LogLines object.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Server/ProtoLayer.h"
#include "Server/SocketThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "promotion/RecordingPlatformCalls.h"
#include "support/TempDirectory.h"

// Fixed answers of the platform, which the peer checks.
struct TestPlatform {
    static constexpr const char* kDeviceId = "device-0123";
    static constexpr const char* kDeviceInfo = "desktop; linux";
    static constexpr const char* kPackage = "com.fernquill.glintrail";
    static constexpr const char* kLanguageCode = "it";
    static constexpr int kLanguage = 3;  // the engine's number for kLanguageCode
};

// Log lines from any thread.
class LogLines {
public:
    // The sink holds this object's address and may be called from any thread as soon as it is
    // added. The mutex and the list are declared before _id, so they are already built by then.
    LogLines()
        : _id(engine::addLogSink([this](const std::string& line) {
              std::lock_guard<std::mutex> lock(_mutex);
              _lines.push_back(line);
          }))
    {}
    // The sink is removed before the members it writes to are destroyed.
    ~LogLines() { engine::removeLogSink(_id); }
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    long count(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        long found = 0;
        for (const std::string& line : _lines) {
            found += line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    std::vector<std::string> matching(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> found;
        for (const std::string& line : _lines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    int _id;
};

// One delivery as a callback saw it; the message itself is gone after the call.
struct Seen {
    int type;
    int serverConfigVersion = 0;
    int sysIndex = 0;
};

// A client on a fresh writable directory, torn down (connection and all) after each test.
class ServiceTest : public ::testing::Test {
protected:
    // Runs before a test first calls client(), so the layer finds the temporary directory and the
    // fixed platform answers when it is made.
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::FileUtils::getInstance().setWritablePath(_directory.path());
        RecordingPlatformCalls* host = RecordingPlatformCalls::install();
        host->uuid = TestPlatform::kDeviceId;
        host->deviceInfo = TestPlatform::kDeviceInfo;
        engine::Application::getInstance().setLanguageCode(TestPlatform::kLanguageCode);
        engine::Director::getInstance()->setView(engine::View::create("test", {1280.6f, 720.2f}));
        // An empty host keeps requests queued and nothing connects, whatever the environment says,
        // until a test calls connectTo.
        orvgames::SocketThread::getInstance()->setHost("");
        orvgames::SocketThread::getInstance()->setPort(0);
    }

    void TearDown() override
    {
        // The layer goes first, while the fixture its recording callback points to is still whole.
        // The frame run by drain comes before the view and the platform calls are taken away, so
        // work still queued for it can use them.
        orvgames::ProtoLayer::destroyInstance();
        orvgames::SocketThread::destroyInstance();
        drain();
        engine::Director::getInstance()->setView(nullptr);
        engine::Application::getInstance().setLanguageCode("");
        orvgames::setPlatformCalls(nullptr);
    }

    // With `recording`, every delivery is kept in _seen.
    orvgames::ProtoLayer* client(bool recording = true)
    {
        orvgames::ProtoLayer* layer = orvgames::ProtoLayer::getInstance();
        // Registers once per test. A layer made after destroyInstance in the same test gets no new
        // registration from here.
        if (recording && !_recording) {
            layer->registerMessageCallback([this](ProtobufCMessage* message, int type) { record(message, type); },
                                           this);
            _recording = true;
        }
        return layer;
    }

    void connectTo(int port)
    {
        orvgames::SocketThread::getInstance()->setHost("127.0.0.1");
        orvgames::SocketThread::getInstance()->setPort(port);
    }

    // Runs frames until `done` holds or `seconds` pass; gives whether it held.
    static bool runFramesUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the time, so one that already holds gives true without
        // running a frame. The short sleep leaves other threads time to work between frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static void drain() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    bool idle() const
    {
        const orvgames::SocketThread* socketThread = orvgames::SocketThread::getInstance();
        // An attempt still under way counts as busy, so both states have to be false.
        return !socketThread->isConnected() && !socketThread->isConnecting();
    }

    std::vector<int> seenTypes() const
    {
        std::vector<int> types;
        for (const Seen& seen : _seen) {
            types.push_back(seen.type);
        }
        return types;
    }

    std::string path(const std::string& name) const { return _directory / name; }

    std::vector<Seen> _seen;

private:
    void record(ProtobufCMessage* message, int type)
    {
        Seen seen{type};
        // The type decides which struct the message is cast to, so the two must match. For other
        // types the message is not touched; it is null for the connection events, and the extra
        // fields stay 0.
        if (type == 10) {
            seen.serverConfigVersion = reinterpret_cast<GetConfigResult*>(message)->serverconfigversion;
        } else if (type == 7) {
            seen.sysIndex = reinterpret_cast<SysMessage*>(message)->index;
        }
        _seen.push_back(seen);
    }

    TempDirectory _directory;
    bool _recording = false;
};

#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Data/ORVUserDefaultManager.h"
#include "Promotion/ORVBridge.h"
#include "Server/BaseResponseMsg.h"
#include "Server/ProtoFrame.h"
#include "Server/ProtoLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "promotion/RecordingPlatformCalls.h"
#include "server/ConfigBuilder.h"
#include "support/TempDirectory.h"

// A bridge in a fresh process: its own store and writable directory, a recording host, no
// configuration yet, and a calendar the test sets.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::FileUtils::getInstance().setWritablePath(directory.path());
        engine::UserDefault::setStorePath(directory / "store.db");
        orvgames::ORVBridge::resetState();
        orvgames::ORVBridge::setDateSource([this] { return today; });
        host = RecordingPlatformCalls::install();
    }

    void TearDown() override
    {
        orvgames::setPlatformCalls(nullptr);
        orvgames::ORVBridge::setDateSource({});
        orvgames::ORVBridge::resetState();
        orvgames::ProtoLayer::destroyInstance();
        orvgames::ORVUserDefaultManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::setLogToStderr(true);
    }

    // The promotion server's configuration, as if it had just arrived in answer to a request
    // (queued: no server is set), its cache written.
    void receiveConfig(const ConfigContents& contents)
    {
        orvgames::ProtoLayer* layer = orvgames::ProtoLayer::getInstance();
        if (layer->getGameId().empty()) {
            layer->setGameId("glintrail");
        }
        // The request's own questions to the host are not what the tests look at.
        const std::size_t asked = host ? host->calls.size() : 0;
        layer->getConfig();
        if (host) {
            host->calls.resize(asked);
        }
        orvgames::BaseResponseMsg delivery(&makeConfig(contents)->base, kMessageTypeGetConfigResult);
        layer->dispatchResponseCallbacks(&delivery);
        layer->waitForCacheWrites();
    }

    static orvgames::ORVUserDefaultManager& settings() { return *orvgames::ORVUserDefaultManager::getInstance(); }

    TempDirectory directory;
    std::string today = "2024-03-05";
    RecordingPlatformCalls* host = nullptr;
    LogCapture log;
};

#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Promotion/PlatformCalls.h"

// A host that records every call ("CPP_vibrate 1000", "checkAppInstalled com.a") and answers
// from its fields. install() hands it to the game and keeps a pointer for the test to read.
class RecordingPlatformCalls final : public orvgames::PlatformCalls {
public:
    static RecordingPlatformCalls* install()
    {
        auto calls = std::make_unique<RecordingPlatformCalls>();
        RecordingPlatformCalls* kept = calls.get();
        orvgames::setPlatformCalls(std::move(calls));
        return kept;
    }

    void callStaticJavaFunctionByName(const char* name) override { record(name); }
    bool hasMoreGamesPage() const override { return morePage; }
    bool hasOfferWall() const override { return offerWall; }
    void callStaticJavaFunctionByNameINT(const char* name, int value) override
    {
        record(std::string(name) + " " + std::to_string(value));
    }
    void callStaticJavaFunctionByNameSTRING(const char* name, const char* text) override
    {
        record(std::string(name) + " " + text);
    }
    bool callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char* text) override
    {
        record(std::string(name) + " " + text);
        return installed.count(text) > 0;
    }
    int callStaticJavaFunctionByNameReturnInt(const char* name) override
    {
        record(name);
        return appVersion;
    }
    std::optional<std::string> callStringStaticJavaFunctionByName(const char* name) override
    {
        record(name);
        std::string method = name;
        return method == "getUUID" ? uuid : method == "getExtraDeviceString" ? deviceInfo : std::nullopt;
    }

    // The calls since the last take, oldest first.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    // The calls since the last take, without the installation checks.
    std::vector<std::string> takeActions()
    {
        std::vector<std::string> actions;
        for (std::string& call : take()) {
            if (call.rfind("checkAppInstalled ", 0) != 0) {
                actions.push_back(std::move(call));
            }
        }
        return actions;
    }

    std::set<std::string> installed;
    // Whether the host has a more-games page of its own, as a store does.
    bool morePage = true;
    // Whether it shows full-screen advertising, as a device does.
    bool offerWall = true;
    int appVersion = 0;
    std::optional<std::string> uuid;
    std::optional<std::string> deviceInfo;
    std::vector<std::string> calls;

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

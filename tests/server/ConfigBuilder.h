#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "proto/promotion.pb-c.h"

struct PopupContents {
    std::string platformId;
    std::string fileName;
    std::string picture;
    const char* clickUrl = nullptr;  // null: absent
    const char* title = nullptr;     // null: absent
    const char* text = nullptr;      // null: absent
};

struct ConfigContents {
    int serverVersion = 2;
    int localVersion = 0;
    int failed = 0;
    std::int64_t bannerFlag = 0;
    int popupPercent = 40;
    const char* showMoreUrl = nullptr;
    int showMoreFlag = 1;
    std::vector<PopupContents> popups;
    int icons = 0;  // generated icon entries, when `iconItems` is empty
    std::vector<PopupContents> iconItems;
};

// The packed body of the configuration described.
std::vector<std::uint8_t> packConfig(const ConfigContents& contents);
// A decoded configuration as the socket thread delivers it (release with free_unpacked).
GetConfigResult* makeConfig(const ConfigContents& contents);
// Everything in a file, or "" when it cannot be read.
std::string readFile(const std::string& path);

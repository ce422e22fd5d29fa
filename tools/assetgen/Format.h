#pragma once

#include <cstdio>
#include <string>

namespace assetgen {

// printf into a std::string, for numbered asset names.
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace assetgen

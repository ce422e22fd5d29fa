#pragma once

#include <array>
#include <string>

namespace orvgames {

inline constexpr std::size_t kLaunchArgumentCount = 14;
using LaunchArguments = std::array<std::string, kLaunchArgumentCount>;

// The texts the game starts the bridge with: the product word, the web API address, the
// application-list addresses and the identifiers, these kept scrambled as the bridge expects
// them. `webApiBase` is the maker's web server ("http://host:port", no trailing '/'); empty
// leaves every address empty, which keeps the online services quiet.
LaunchArguments glintrailLaunchArguments(const std::string& webApiBase);

}  // namespace orvgames

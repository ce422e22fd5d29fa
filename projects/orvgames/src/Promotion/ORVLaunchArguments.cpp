#include "Promotion/ORVLaunchArguments.h"

namespace orvgames {

namespace {

std::string addressOn(const std::string& base, const char* path)
{
    return base.empty() ? std::string() : base + path;
}

}  // namespace

// The scrambled texts match the bridge's keys A, B and C; a test holds them to their plain
// values, so changing a key means scrambling these again.
LaunchArguments glintrailLaunchArguments(const std::string& webApiBase)
{
    return {
        "glintrail",
        addressOn(webApiBase, "/mobile-api.php"),
        "IipqJig+IjooY39gYWE=",  // key C
        "",
        "VFgYWlJZXV9JXlJfTSRscnN0cA==",  // key B
        "Rk4ORkRISU1bBxscHRg=",          // key A
        "VFgYRFJLXEhNWVkTD3BxdQ==",      // key B
        addressOn(webApiBase, "/mobile-app-list.php"),
        addressOn(webApiBase, "/mobile-app-list-amazon.php"),
        addressOn(webApiBase, "/mobile-app-list-ios.php"),
        "VFgYX1lMXEhISFRKViEtb3N0dHc=",  // key B
        "VFgYRFJPWEhfWVkTD3BwcA==",      // key B
        "",
        "VFgYV1lZVUNPVV5NEnBxc3c=",  // key B
    };
}

}  // namespace orvgames

#pragma once

#include <string>

#include "engine/base/Size.h"

namespace orvgames {

// What the service client asks of the platform: the bridge's operations, under their names.
// The default answers are empty, for hosts that have no bridge installed.
class ServiceBridge {
public:
    virtual ~ServiceBridge() = default;

    // Asked anew for every request.
    virtual std::string GetDevieUUID() { return ""; }
    virtual std::string GetDevieExtraInfo() { return ""; }
    virtual std::string getPackageName() { return ""; }
    // The engine's current-language number, sent unchanged.
    virtual int getCurrentLanguage() { return 0; }
    // The drawing view's frame size in pixels.
    virtual engine::Size getFrameSize() { return {}; }
};

}  // namespace orvgames

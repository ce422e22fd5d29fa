/*
 * Holds the one installed set of host calls and hands it out by reference, with a do-nothing
 * object answering while none is installed, so callers need no null check.
 */
#include "Promotion/PlatformCalls.h"

#include <utility>

namespace orvgames {

namespace {

// Stands in while no host is installed (tests, tools): the host simply has no methods.
class NoPlatformCalls final : public PlatformCalls {
public:
    void callStaticJavaFunctionByName(const char*) override {}
    void callStaticJavaFunctionByNameINT(const char*, int) override {}
    void callStaticJavaFunctionByNameSTRING(const char*, const char*) override {}
    bool callStaticJavaFunctionByNameSTRINGReturnBool(const char*, const char*) override { return false; }
    int callStaticJavaFunctionByNameReturnInt(const char*) override { return 0; }
    std::optional<std::string> callStringStaticJavaFunctionByName(const char*) override { return std::nullopt; }
};

std::unique_ptr<PlatformCalls>& installedCalls()
{
    // Built on first use, so it is ready even for callers running during static initialisation.
    static std::unique_ptr<PlatformCalls> calls;
    return calls;
}

}  // namespace

void setPlatformCalls(std::unique_ptr<PlatformCalls> calls)
{
    // Destroys the previous calls object, so a reference from getPlatformCalls() must not be kept
    // across an install.
    installedCalls() = std::move(calls);
}

PlatformCalls& getPlatformCalls()
{
    static NoPlatformCalls none;
    if (auto& calls = installedCalls()) {
        return *calls;
    }
    return none;
}

}  // namespace orvgames

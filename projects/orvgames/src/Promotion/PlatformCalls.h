#pragma once

#include <memory>
#include <optional>
#include <string>

namespace orvgames {

// The host's static methods, one call per method signature. Each call names the method it
// wants; a method the host does not have answers false, 0 or nothing, and the game goes on.
// Main thread only.
class PlatformCalls {
public:
    virtual ~PlatformCalls() = default;

    // "()V"
    virtual void callStaticJavaFunctionByName(const char* name) = 0;
    // "(I)V"
    virtual void callStaticJavaFunctionByNameINT(const char* name, int value) = 0;
    // "(Ljava/lang/String;)V"
    virtual void callStaticJavaFunctionByNameSTRING(const char* name, const char* text) = 0;
    // "(Ljava/lang/String;)Z"
    virtual bool callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char* text) = 0;
    // "()I"
    virtual int callStaticJavaFunctionByNameReturnInt(const char* name) = 0;
    // "()Ljava/lang/String;": a copy of the host's text, or nothing when it gives none or an
    // empty one.
    virtual std::optional<std::string> callStringStaticJavaFunctionByName(const char* name) = 0;
    // Whether "CPP_showMore" leads to a page of the maker's games: a store's always does; a host
    // without one says no, and More games is hidden when the promotion service lists nothing.
    virtual bool hasMoreGamesPage() const { return true; }
    // Whether "CPP_showOfferWall" shows anything: a device's advertising does.
    virtual bool hasOfferWall() const { return true; }
};

// Installs the host's calls, replacing any earlier ones. Until something is installed, and
// after nullptr, every call does nothing and answers false, 0 or nothing.
void setPlatformCalls(std::unique_ptr<PlatformCalls> calls);

// The installed calls; never null.
PlatformCalls& getPlatformCalls();

}  // namespace orvgames

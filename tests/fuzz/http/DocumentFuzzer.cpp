// Any bytes as a version document, read directly and as the web API wraps it (five characters,
// then Base64): reading must never crash, whatever the nesting or the types.
#include <cstdint>
#include <string>

#include "Data/ORVUtility.h"
#include "Http/ORVHttpVersionDocument.h"
#include "Promotion/ORVBridge.h"
#include "engine/base/Log.h"

// The text helpers reach the bridge for one question the reader never asks.
bool orvgames::ORVBridge::isAppInstalled(const std::string&)
{
    return false;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    orvgames::ORVHttpVersionDocument plain;
    orvgames::readVersionDocument(body, plain);
    if (body.size() >= 5) {
        orvgames::ORVHttpVersionDocument wrapped;
        orvgames::readVersionDocument(orvgames::ORVUtility::base64Decode(body.substr(5)), wrapped);
    }
    return 0;
}

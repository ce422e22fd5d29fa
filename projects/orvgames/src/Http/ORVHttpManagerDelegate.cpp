/*
 * Gives the delegate interface empty bodies, so a listener overrides just the outcomes it cares
 * about, and supplies a fallback that writes each outcome to the engine log and keeps no state.
 */
#include "Http/ORVHttpManagerDelegate.h"

#include "engine/base/Log.h"

namespace orvgames {

void ORVHttpManagerDelegateProtocol::onError(ORVHttpManager::ErrorCode) {}

void ORVHttpManagerDelegateProtocol::onProgress(int) {}

void ORVHttpManagerDelegateProtocol::onSuccess() {}

void ORVDefaultHttpManagerDelegate::onError(ORVHttpManager::ErrorCode errorCode)
{
    switch (errorCode) {
        case ORVHttpManager::CreateFile:
            engine::logError("ORVGAMES: ORVHTTP: create file error");
            break;
        case ORVHttpManager::Network:
            engine::logError("ORVGAMES: ORVHTTP: network error");
            break;
        case ORVHttpManager::NoNewVersion:
            // A check that finds nothing to download also arrives through onError, yet it is an
            // ordinary result, so it goes to the plain log and not the error log.
            engine::log("ORVGAMES: ORVHTTP: no new version");
            break;
        case ORVHttpManager::Uncompress:
            engine::logError("ORVGAMES: ORVHTTP: uncompress error");
            break;
        default:
            engine::logError("ORVGAMES: ORVHTTP: unkown error");
            break;
    }
}

void ORVDefaultHttpManagerDelegate::onProgress(int percent)
{
    engine::log("ORVGAMES: ORVHTTP: download progress %d%%", percent);
}

void ORVDefaultHttpManagerDelegate::onSuccess()
{
    engine::log("ORVGAMES: ORVHTTP: download succeed");
}

}  // namespace orvgames

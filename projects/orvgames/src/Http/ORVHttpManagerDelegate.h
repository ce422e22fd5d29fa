#pragma once

#include "Http/ORVHttpManager.h"

namespace orvgames {

// Hears how an update ends, on the main thread. Every operation does nothing by default.
class ORVHttpManagerDelegateProtocol {
public:
    virtual ~ORVHttpManagerDelegateProtocol() = default;
    virtual void onError(ORVHttpManager::ErrorCode errorCode);
    virtual void onProgress(int percent);
    virtual void onSuccess();
};

// Installed when nobody else listens: logs every outcome.
class ORVDefaultHttpManagerDelegate : public ORVHttpManagerDelegateProtocol {
public:
    void onError(ORVHttpManager::ErrorCode errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;
};

}  // namespace orvgames

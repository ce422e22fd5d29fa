#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace orvgames {

class ORVHttpEvent;

enum ORVHttpListenerType : int {
    kORVHttpListenerTypeText = 0,  // fetch the body as text
    kORVHttpListenerTypeFile = 1,  // any other value: download to the save path
};

enum ORVHttpEventCode : int {
    kORVHttpEventCodeSucceed = 1,
    kORVHttpEventCodeCreateClientFailed = 2,
    kORVHttpEventCodeCreateFileFailed = 3,
    kORVHttpEventCodeTransferFailed = 4,
};

// One queued plain request and who hears its result. Keeps its target alive until the result
// has been delivered, so the selector never runs on a freed object.
class ORVHttpListener : public engine::Ref {
public:
    using Selector = std::function<void(ORVHttpEvent*)>;

    static ORVHttpListener* create(Selector selector);
    bool init(Selector selector);

    engine::RefPtr<engine::Ref> target;
    ORVHttpListenerType type = kORVHttpListenerTypeText;
    std::string url;
    std::string savePath;
    Selector selector;
};

// The result of one plain request, delivered to its listener on the main thread. Holds the
// listener's reference from the queue on, so only one thread at a time touches its count.
class ORVHttpEvent : public engine::Ref {
public:
    ORVHttpEvent(engine::RefPtr<ORVHttpListener> listener, ORVHttpEventCode code, std::string data = "");

    ORVHttpListener* getListener() const { return _listener; }
    ORVHttpEventCode getCode() const { return _code; }
    // The fetched body for a text request that succeeded; otherwise empty.
    const std::string& getData() const { return _data; }

private:
    engine::RefPtr<ORVHttpListener> _listener;
    ORVHttpEventCode _code;
    std::string _data;
};

}  // namespace orvgames

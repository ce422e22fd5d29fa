#pragma once

#include <list>
#include <memory>
#include <mutex>

#include "Http/ORVHttpManager.h"
#include "engine/base/Ref.h"

namespace orvgames {

// The main-thread message pump: background threads post, and every frame the oldest message,
// at most one, is handled. The lock is held only to add or take one message.
class ORVHttpManager::Helper : public engine::Ref {
public:
    // Registers a per-frame update (priority 0) with the engine's scheduler.
    Helper();
    ~Helper() override;

    // Any thread.
    void sendMessage(std::unique_ptr<_Message> message);
    // Main thread: drops what is queued and leaves the scheduler, so nothing more is handled.
    void stop();

private:
    void update();

    std::mutex _messageMutex;
    std::list<std::unique_ptr<_Message>> _messages;
};

}  // namespace orvgames

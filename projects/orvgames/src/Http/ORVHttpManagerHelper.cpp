/*
 * Carries messages to the main thread: senders append to a locked list, and the scheduler's
 * per-frame call takes the oldest one and hands it to its manager.
 */
#include "Http/ORVHttpManagerHelper.h"

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace orvgames {

ORVHttpManager::Helper::Helper()
{
    // The callback captures a bare pointer, so stop() has to unschedule it before this object
    // goes.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float) { update(); });
}

ORVHttpManager::Helper::~Helper() = default;

void ORVHttpManager::Helper::sendMessage(std::unique_ptr<_Message> message)
{
    std::lock_guard lock(_messageMutex);
    _messages.push_back(std::move(message));
}

void ORVHttpManager::Helper::stop()
{
    // Declared outside the locked block so that undelivered messages are destroyed after the lock
    // is released.
    std::list<std::unique_ptr<_Message>> dropped;
    {
        std::lock_guard lock(_messageMutex);
        dropped.swap(_messages);
    }
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void ORVHttpManager::Helper::update()
{
    std::unique_ptr<_Message> message;
    {
        // Held just for the removal, so the handler below can queue further messages without
        // deadlock.
        std::lock_guard lock(_messageMutex);
        if (_messages.empty()) {
            return;
        }
        message = std::move(_messages.front());
        _messages.pop_front();
    }
    // A handler may destroy the manager, and with it the manager's hold on this pump.
    engine::RefPtr<Helper> keepAlive(this);
    message->manager->handleMessage(*message);
}

}  // namespace orvgames

/*
 * Keeps one list of shared observer records that adding, removing and posting work on. A post
 * walks a copy of the list, so callbacks may add or remove observers while it runs. The removed
 * flag, seen through the shared pointers, tells that post to pass over a record already erased
 * from the list.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* object)
{
    const bool known = std::any_of(_observers.begin(), _observers.end(),
                                   [&](const auto& o) { return o->target == target && o->name == name; });
    if (!known) {
        _observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, object}));
    }
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    const auto it = std::find_if(_observers.begin(), _observers.end(),
                                 [&](const auto& o) { return o->target == target && o->name == name; });
    if (it != _observers.end()) {
        (*it)->removed = true;
        _observers.erase(it);
    }
}

int NotificationCenter::removeAllObservers(const void* target)
{
    int removed = 0;
    for (auto it = _observers.begin(); it != _observers.end();) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            it = _observers.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // The copy also keeps each record alive, so a callback that removes its own observer does not
    // destroy the function it is running in.
    const std::vector<std::shared_ptr<Observer>> observers = _observers;
    for (const auto& observer : observers) {
        if (observer->removed || observer->name != name) {
            continue;
        }
        if (observer->object && object && observer->object != object) {
            continue;
        }
        observer->callback(object);
    }
}

}  // namespace engine

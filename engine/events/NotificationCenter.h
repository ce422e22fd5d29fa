#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Observers by target and name. Posting calls, in the order they were added, every observer of
// the name whose object matches (an observer or a post without object matches any). Observers
// added during a post hear from the next post; removed ones are skipped at once. Targets are
// not retained: remove them before they die. Main thread only.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // A second observer with the same target and name is ignored.
    void addObserver(const void* target, Callback callback, const std::string& name, Ref* object = nullptr);
    template <typename T, typename Owner>
    void addObserver(T* target, void (Owner::*method)(Ref*), const std::string& name, Ref* object = nullptr)
    {
        Owner* self = target;
        addObserver(
            static_cast<const void*>(target), [self, method](Ref* o) { (self->*method)(o); }, name, object);
    }
    void removeObserver(const void* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(const void* target);

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        Callback callback;
        std::string name;
        Ref* object;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace engine

/*
 * Declares actions that act at one moment and have no duration to set. What they need is stored at
 * init and passed on by clone(), so a copy can run apart from its source. Callbacks and removal
 * reverse to a plain copy of themselves, while showing and hiding reverse to each other.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

// Reversing keeps the callback as it is, so a reversed sequence still calls it, at its mirrored
// place.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

    CallFunc* clone() const override { return create(_function); }
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    // Clones copy this function: values captured in it are copied too, while captured pointers
    // still lead to the same objects.
    std::function<void()> _function;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);

    CallFuncN* clone() const override { return create(_function); }
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

// Removes the target from its parent, by default with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    RemoveSelf* clone() const override { return create(_cleanup); }
    RemoveSelf* reverse() const override { return clone(); }
    void update(float t) override;

private:
    bool _cleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override { return create(); }
    // Returns the base type and is defined in the .cpp because Hide is declared further down.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
    void update(float t) override;
};

// Records no earlier position and declares no reverse of its own.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

    Place* clone() const override { return create(_position); }
    void update(float t) override;

private:
    Vec2 _position;
};

}  // namespace engine

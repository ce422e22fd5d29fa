/*
 * Does the whole work of an instant action in update(), whatever fraction is passed in. Callbacks
 * and node removal can end the action from inside its own update, so the code holds references or
 * touches no member afterwards. Updates that need a node do nothing without a target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createWithInit<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    _function = std::move(function);
    return true;
}

void CallFunc::update(float)
{
    if (_function) {
        // Held: the call may stop this action, dropping the last reference to it.
        const RefPtr<CallFunc> hold(this);
        // Calls a copy, so the running function stays intact even if the callback makes this
        // action take a new one through init().
        const auto function = _function;
        function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createWithInit<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    _function = std::move(function);
    return true;
}

void CallFuncN::update(float)
{
    if (_function && _target) {
        const RefPtr<CallFuncN> hold(this);
        // The callback may remove the node; this keeps it alive until the call returns.
        const RefPtr<Node> target(_target);
        const auto function = _function;
        function(target.get());
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createWithInit<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float)
{
    if (_target) {
        // Must stay the last step: removal may stop this action and drop its last reference.
        _target->removeFromParentAndCleanup(_cleanup);
    }
}

Show* Show::create()
{
    return createWithInit<Show>();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float)
{
    if (_target) {
        _target->setVisible(true);
    }
}

Hide* Hide::create()
{
    return createWithInit<Hide>();
}

void Hide::update(float)
{
    if (_target) {
        _target->setVisible(false);
    }
}

Place* Place::create(const Vec2& position)
{
    return createWithInit<Place>(position);
}

bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}

void Place::update(float)
{
    if (_target) {
        _target->setPosition(_position);
    }
}

}  // namespace engine

/*
 * Implements the scene tree: children are kept sorted by z order, transforms are composed from the
 * node up to the root, and opacity and colour are pushed from parent to child as they change.
 * Entering and leaving walk a snapshot of the children, since handlers may alter the list, and
 * resume or pause the node's timers and actions in the director's scheduler and action manager.
 * The running flag ties these together: it decides whether an added child enters at once and
 * whether a new action or timer starts paused.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine {
namespace {

// Scales one channel by another and rounds down: 200 under 128 gives 25600 / 255 = 100. A parent
// of 255 leaves the value as it is. The product is computed as an int, so it does not overflow a
// byte.
std::uint8_t multiply(std::uint8_t value, std::uint8_t parent)
{
    return static_cast<std::uint8_t>(value * parent / 255);
}

Scheduler& scheduler()
{
    return *Director::getInstance()->getScheduler();
}

ActionManager& actionManager()
{
    return *Director::getInstance()->getActionManager();
}

}  // namespace

Node::Node() = default;

Node::~Node()
{
    // Listeners point at their node without owning it, so they must go before the node does.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Children may outlive this node through other references; clearing the back pointer keeps
    // them from reaching a dead parent.
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

Node* Node::create()
{
    return createWithInit<Node>();
}

bool Node::init()
{
    return true;
}

void Node::setPosition(const Vec2& position)
{
    _position = position;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    _anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    _contentSize = size;
}

void Node::setScale(float scale)
{
    _scaleX = scale;
    _scaleY = scale;
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
}

void Node::setRotation(float degreesClockwise)
{
    _rotation = degreesClockwise;
}

// Opacity and colour

std::uint8_t Node::parentDisplayedOpacity() const
{
    // A node without a parent, or under one that does not cascade, is multiplied by 255 and so
    // shows its own value.
    return _parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255;
}

Color3B Node::parentDisplayedColor() const
{
    return _parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE;
}

void Node::setOpacity(std::uint8_t opacity)
{
    // The node's own value is stored apart from the displayed one, so a parent that fades to 0 and
    // back loses nothing.
    _realOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    // Without cascading the children do not depend on this node's value, so the walk stops here.
    if (_cascadeOpacity) {
        for (const auto& child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    _displayedColor = {multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                       multiply(_realColor.b, parentColor.b)};
    if (_cascadeColor) {
        for (const auto& child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacity == enabled) {
        return;
    }
    _cascadeOpacity = enabled;
    if (enabled) {
        updateDisplayedOpacity(parentDisplayedOpacity());
    } else {
        // The children must be reset directly: with cascading now off, updateDisplayedOpacity on
        // this node would no longer reach them.
        for (const auto& child : _children) {
            child->updateDisplayedOpacity(255);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColor == enabled) {
        return;
    }
    _cascadeColor = enabled;
    if (enabled) {
        updateDisplayedColor(parentDisplayedColor());
    } else {
        for (const auto& child : _children) {
            child->updateDisplayedColor(Color3B::WHITE);
        }
    }
}

// The tree

void Node::insertChild(Node* child, int localZOrder)
{
    child->_localZOrder = localZOrder;
    // Finds the first child with a greater z, so equal ones keep the order of insertion: a new 0
    // among -1, 0, 0, 2 goes in at index 3. The binary search needs the list sorted, so a child's
    // z must not change while it is in the list.
    const auto position = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                           [](int z, const RefPtr<Node>& c) { return z < c->_localZOrder; });
    _children.insert(position, RefPtr<Node>(child));
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    assert(child && "addChild of null");
    assert(!child->_parent && "the child already has a parent");
    assert(child != this && "a node cannot be its own child");
    if (!child || child->_parent || child == this) {
        return;
    }
    insertChild(child, localZOrder);
    child->_tag = tag;
    child->_parent = this;
    // Brought in line with the parent before onEnter, so that the child's handlers see the values
    // it will be drawn with.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    // A child added to a running node enters at once; otherwise it waits for the parent's onEnter.
    // While the parent's transition is still going on, the child's finish call comes later with
    // the parent's.
    if (_running && !child->_running) {
        child->onEnter();
        if (_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    addChild(child, localZOrder, child->_tag);
    child->setName(name);
}

void Node::removeChild(Node* child, bool cleanup)
{
    const auto it = std::find(_children.begin(), _children.end(), child);
    if (!child || it == _children.end()) {
        return;
    }
    // Held until the end: exiting may drop the last other reference.
    const RefPtr<Node> hold(child);
    // The child is still linked while its exit handlers run, so they can reach the parent and
    // siblings.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers and actions are kept, paused by onExit, and resume when the child
    // next enters.
    if (cleanup) {
        child->cleanup();
    }
    // The handlers above may have changed the list.
    const auto current = std::find(_children.begin(), _children.end(), child);
    // Not found means that a handler has already removed the child and perhaps given it a new
    // parent, which must not be cleared here.
    if (current != _children.end()) {
        child->_parent = nullptr;
        _children.erase(current);
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Removing one child may make its handlers remove or move others; the parent check passes over
    // those.
    for (const auto& child : childrenSnapshot()) {
        if (child->_parent == this) {
            removeChild(child, cleanup);
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const
{
    // Where several children share a tag, the first in z order is returned.
    const auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c->_tag == tag; });
    return it == _children.end() ? nullptr : it->get();
}

Node* Node::getChildByName(const std::string& name) const
{
    const auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c->_name == name; });
    return it == _children.end() ? nullptr : it->get();
}

void Node::reorderChild(Node* child, int localZOrder)
{
    const auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        return;
    }
    // The list may own the last reference, so the child is held while it is out of the list.
    const RefPtr<Node> hold(child);
    _children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int localZOrder)
{
    // An unchanged z keeps the node's place; going through reorderChild would move it behind its
    // siblings of equal z.
    if (localZOrder == _localZOrder) {
        return;
    }
    if (_parent) {
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

// Running state

void Node::visibleRectChanged()
{
    // The layout may drop the last other reference to this node, yet its children are still walked
    // afterwards.
    const RefPtr<Node> self(this);
    onVisibleRectChanged();
    // Children may be added or removed by a layout; those removed meanwhile are skipped.
    for (const auto& child : childrenSnapshot()) {
        if (child->_parent == this) {
            child->visibleRectChanged();
        }
    }
}

void Node::onEnter()
{
    // The flags are set before the children enter, so a child added by one of their handlers is
    // entered by addChild. The test of the child's own flag keeps one that was removed and added
    // again meanwhile from entering twice.
    _transitionFinished = false;
    _running = true;
    resume();
    for (const auto& child : childrenSnapshot()) {
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish()
{
    _transitionFinished = true;
    for (const auto& child : childrenSnapshot()) {
        if (child->_parent == this && child->_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart()
{
    for (const auto& child : childrenSnapshot()) {
        if (child->_parent == this && child->_running) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit()
{
    // The flag is cleared before the children exit, so a node added by one of their handlers does
    // not enter, and an action run on this node from then on starts paused.
    pause();
    _running = false;
    for (const auto& child : childrenSnapshot()) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    // Goes through the subtree whether or not it is running, so paused timers and actions are
    // dropped too.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const auto& child : childrenSnapshot()) {
        child->cleanup();
    }
}

// Actions

Action* Node::runAction(Action* action)
{
    assert(action && "runAction of null");
    // On a node that is not running the action is added paused, and the resume in onEnter sets it
    // going.
    actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// Timers

void Node::scheduleUpdateWithPriority(int priority)
{
    // Starts paused on a node that is not running, in the same way as an action.
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !_running);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay, const std::string& key)
{
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause()
{
    // Reaches this node alone; its children are paused only as onExit walks down to them.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// Coordinates

AffineTransform Node::getNodeToParentTransform() const
{
    const float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // Clockwise rotation in a y-up space, applied after the scale.
    t.a = cosine * _scaleX;
    // At 90 degrees and scale 1, b is -1 and c is 1, so the node's x axis (1, 0) turns to (0, -1),
    // straight down.
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    // Here the position names the lower left corner of the unscaled, unrotated node, so the anchor
    // is added to find the fixed point.
    if (_ignoreAnchorPointForPosition) {
        origin += anchor;
    }
    // Chosen so that the anchor lands exactly on origin. With origin (100, 100), anchor (50, 50),
    // scale 2 and no rotation, tx is 100 - 2 * 50 = 0: the node grows about its anchor.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes in front, as in visit, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = _parent; p; p = p->_parent) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Moves the zero from the lower left corner to the anchor: in a 100 by 50 node anchored at its
    // middle, (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // The anchor is in node space, so it must be added before scale and rotation are applied.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const
{
    // The result is in the parent's space and covers the content size only, not children that
    // reach beyond it.
    return getNodeToParentTransform().apply(Rect{Vec2::ZERO, _contentSize});
}

// Drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform)
{
    // Returning before the children are visited hides the whole subtree.
    if (!_visible) {
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // Relies on the sorted list: children below 0 are drawn under the node, the rest over it. With
    // z -1, 0 and 3 the first loop stops at index 1 and the second goes on from there. No snapshot
    // is taken, so drawing code must not add or remove children.
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine

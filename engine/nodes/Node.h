#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// The scene-graph element. A node retains its children; the parent pointer does not own.
//
// Placement: `position` is where the anchor point (a fraction of the content size) sits in the
// parent; rotation is clockwise in degrees and, like scale, turns about the anchor. With
// ignoreAnchorPointForPosition (scenes and layers) the position places the lower-left corner.
//
// Children are kept sorted by z-order, equal z-orders in the order they were added. Drawing
// visits children with z < 0, then the node, then the others.
//
// Running state: a node is running between onEnter and onExit, i.e. while it is part of the
// running scene. Its timers and actions only advance while it runs (or until paused).
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    // Prefer create(): it runs init() and hands the node to the autorelease pool.
    Node();
    virtual bool init();
    ~Node() override;

    // Placement.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; the two only differ after setScaleX/Y.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // Opacity and colour. The displayed values are the node's own multiplied by the parent's
    // displayed values when the parent cascades (value × parent / 255).
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return _realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity and attachments.
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Not owned.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained until replaced or the node dies.
    void setUserObject(Ref* object) { _userObject = object; }
    Ref* getUserObject() const { return _userObject.get(); }

    // The tree. Adding to a running parent enters the child; removing exits it, and with
    // cleanup also stops its actions and timers (and its children's).
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child) { addChild(child, child->_localZOrder, child->_tag); }
    void addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->_tag); }
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // First child with the tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Moves the child behind every sibling with the same z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }

    // Running state; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // The frame changed size (a resized window, fullscreen): this node hears
    // onVisibleRectChanged, then its children do, parents before children, so a screen can lay
    // itself out again from the new visible area and keep its state.
    void visibleRectChanged();
    virtual void onVisibleRectChanged() {}

    // Actions, on the director's action manager.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers, on the director's scheduler. Keys name a timer within this node; member-function
    // overloads use the function itself as the key.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(Scheduler::Callback callback, const std::string& key) { schedule(std::move(callback), 0.0f, key); }
    void schedule(Scheduler::Callback callback, float interval, const std::string& key)
    {
        schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
    }
    void schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key)
    {
        schedule(std::move(callback), 0.0f, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    template <typename T>
    void schedule(void (T::*method)(float), float interval = 0.0f, unsigned repeat = Scheduler::REPEAT_FOREVER,
                  float delay = 0.0f)
    {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay, keyOf(method));
    }
    template <typename T>
    void scheduleOnce(void (T::*method)(float), float delay)
    {
        schedule(method, 0.0f, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*method)(float))
    {
        unschedule(keyOf(method));
    }
    template <typename T>
    bool isScheduled(void (T::*method)(float)) const
    {
        return isScheduled(keyOf(method));
    }
    // Timers and the per-frame update.
    void unscheduleAllCallbacks();
    // Freezes (or thaws) this node's timers and actions; children are not affected.
    virtual void pause();
    virtual void resume();

    // Coordinates. "World" is the space of the scene, in design units.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Drawing. visit() walks this subtree in draw order, skipping invisible nodes; draw() emits
    // this node alone. `transform` is node-to-world.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

protected:
    template <typename T>
    static std::string keyOf(void (T::*method)(float))
    {
        unsigned char bytes[sizeof method];
        std::memcpy(bytes, &method, sizeof method);
        std::string key = "method:";
        for (unsigned char byte : bytes) {
            key += "0123456789abcdef"[byte >> 4];
            key += "0123456789abcdef"[byte & 15];
        }
        return key;
    }

private:
    void insertChild(Node* child, int localZOrder);
    std::uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;
    // A copy of the children to walk while callbacks may change the list.
    std::vector<RefPtr<Node>> childrenSnapshot() const { return _children; }

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;

    std::uint8_t _realOpacity = 255;
    std::uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;

    int _localZOrder = 0;
    Node* _parent = nullptr;
    std::vector<RefPtr<Node>> _children;

    bool _running = false;
    bool _transitionFinished = false;
};

}  // namespace engine

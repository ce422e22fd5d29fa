#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

class ScrollView;

// Told when the content moves. Both notifications do nothing unless overridden.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window of `viewSize` onto a larger container. The content offset is the container's lower-left
// corner in the view's space: 0 shows the container's start, more negative values show further
// along. Dragging moves the content along the allowed directions, a release keeps it gliding
// with decreasing speed, and it comes to rest inside the bounds. Only what falls inside the view
// is drawn.
class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    static ScrollView* create();
    // A new empty layer is the container when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }
    // The container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    // Whether a drag may pull the content past its bounds (it springs back on release).
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }

    // Sets the offset as given (no clamping); animated, it glides there in a short time.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // The offsets at the far end and at the start of the content.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    // Whether the content is gliding or animating towards an offset.
    bool isScrolling() const { return _animating || _decelerating; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    Vec2 clamp(const Vec2& offset) const;
    Vec2 allowed(const Vec2& delta) const;
    void moveContainer(const Vec2& offset);
    void settle();
    void stopScrolling();

    Size _viewSize;
    RefPtr<Node> _container;
    Direction _direction = Direction::BOTH;
    ScrollViewDelegate* _delegate = nullptr;  // not owned
    bool _bounceable = true;
    bool _clipping = true;

    bool _dragging = false;
    bool _touchMoved = false;
    Vec2 _touchPoint;
    Vec2 _velocity;  // units per second while gliding
    Vec2 _lastMove;
    float _lastMoveTime = 0.0f;
    bool _decelerating = false;
    bool _animating = false;
    Vec2 _animationFrom;
    Vec2 _animationTo;
    float _animationTime = 0.0f;
    float _animationDuration = 0.0f;
};

}  // namespace engine

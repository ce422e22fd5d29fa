/*
 * Moves a container behind a clipped window by dragging, gliding and timed animation. A drag
 * gathers recent movement in _lastMove, the release turns it into a velocity, and update glides
 * the container until settle stops it and animates any out-of-bounds offset back. Each update
 * serves one mode: dragging first, then gliding, then animating. Apart from the reset in
 * setContainer, the container is moved through moveContainer, so the delegate is told.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// How long an animated offset change and the spring back into bounds take, in seconds.
constexpr float kAnimationDuration = 0.15f;
// Gliding speed kept per 1/60 s, and the speed (units per second) below which it stops.
constexpr float kDecelerationPerFrame = 0.95f;
constexpr float kStopSpeed = 30.0f;
// A finger that has moved less than this (in units) is still a tap.
constexpr float kMoveThreshold = 4.0f;
}  // namespace

ScrollView* ScrollView::create()
{
    return createWithInit<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    return createWithInit<ScrollView>(viewSize, container);
}

bool ScrollView::init()
{
    return init({200.0f, 200.0f}, nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container)
{
    if (!Layer::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    if (!container) {
        container = Layer::create();
        container->setContentSize(Size::ZERO);
    }
    setContainer(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setViewSize(const Size& size)
{
    _viewSize = size;
    // Calls the base class by name, since this class's setContentSize would resize the container
    // instead of the window.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    // Null is refused, so a container once set can be replaced but not cleared. The offset methods
    // rely on this and use it unchecked.
    if (!container || container == _container) {
        return;
    }
    if (_container) {
        removeChild(_container, true);
    }
    _container = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(container);
}

void ScrollView::setContentSize(const Size& size)
{
    if (_container) {
        _container->setContentSize(size);
    } else {
        Node::setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const
{
    return _container ? _container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const
{
    return _container->getPosition();
}

Vec2 ScrollView::minContainerOffset() const
{
    const Size& content = _container->getContentSize();
    // A 200 wide view on 500 wide content gives -300. Content 120 wide would give 80, which is cut
    // to 0: it cannot scroll, and the lower bound never exceeds the upper bound of 0 that clamp
    // uses.
    return {std::min(0.0f, _viewSize.width - content.width * _container->getScaleX()),
            std::min(0.0f, _viewSize.height - content.height * _container->getScaleY())};
}

Vec2 ScrollView::clamp(const Vec2& offset) const
{
    const Vec2 low = minContainerOffset();
    return {std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f)};
}

Vec2 ScrollView::allowed(const Vec2& delta) const
{
    switch (_direction) {
        case Direction::HORIZONTAL:
            return {delta.x, 0.0f};
        case Direction::VERTICAL:
            return {0.0f, delta.y};
        case Direction::BOTH:
            return delta;
        default:
            return Vec2::ZERO;
    }
}

void ScrollView::moveContainer(const Vec2& offset)
{
    _container->setPosition(offset);
    if (_delegate) {
        _delegate->scrollViewDidScroll(this);
    }
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A glide or animation left running would move the content away again on the next update.
    stopScrolling();
    moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration)
{
    stopScrolling();
    // Besides moving at once, this keeps _animationDuration above zero for the division in update.
    if (duration <= 0.0f) {
        moveContainer(offset);
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = offset;
    _animationTime = 0.0f;
    _animationDuration = duration;
}

void ScrollView::stopScrolling()
{
    _animating = false;
    _decelerating = false;
    _velocity = Vec2::ZERO;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!isVisible() || _dragging) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2::ZERO, _viewSize).containsPoint(local)) {
        return false;
    }
    // A touch catches content that is still gliding or animating and holds it where it is.
    stopScrolling();
    _dragging = true;
    _touchMoved = false;
    _touchPoint = local;
    _lastMove = Vec2::ZERO;
    _lastMoveTime = 0.0f;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!_dragging) {
        return;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // _touchPoint stays put until the threshold is passed, so small moves add up: 3 units and then
    // 2 more make 5 and start the drag. Movement along a direction that is not allowed counts for
    // nothing.
    Vec2 delta = allowed(local - _touchPoint);
    if (!_touchMoved && delta.length() < kMoveThreshold) {
        return;
    }
    _touchMoved = true;
    _touchPoint = local;
    const Vec2 target = getContentOffset() + delta;
    // From offset -10 a move of 30 aims at 20, past the end at 0. A bounceable view moves by 15 to
    // offset 5; otherwise it moves by 10 and stops at 0.
    if (clamp(target) != target) {
        // Past the ends the content follows the finger at half speed, or not at all.
        delta = _bounceable ? delta * 0.5f : clamp(target) - getContentOffset();
    }
    // Adds the reduced movement, so the release speed matches what the content did rather than
    // what the finger did.
    _lastMove += delta;
    moveContainer(getContentOffset() + delta);
}

void ScrollView::onTouchEnded(Touch*, Event*)
{
    if (!_dragging) {
        return;
    }
    _dragging = false;
    // The speed of the last moves decides how far the content glides.
    const float elapsed = std::max(_lastMoveTime, 1.0f / 60.0f);
    // Moving 30 units in 0.05 s gives 600 units per second. The floor of 1/60 s on the time avoids
    // dividing by zero when no update ran since the count began.
    _velocity = _touchMoved ? _lastMove / elapsed : Vec2::ZERO;
    _decelerating = true;
    if (_velocity.length() < kStopSpeed) {
        settle();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    // A cancelled drag must also glide or settle, or the content could be left outside its bounds.
    onTouchEnded(touch, event);
}

void ScrollView::onEnter()
{
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit()
{
    unscheduleUpdate();
    // No end of the touch may follow once the view is off the stage, and a flag left set would
    // make onTouchBegan refuse later touches.
    _dragging = false;
    stopScrolling();
    Layer::onExit();
}

void ScrollView::update(float dt)
{
    if (_dragging) {
        // Only recent movement counts towards the release speed.
        _lastMoveTime += dt;
        // The sum restarts whenever more than 0.1 s has been counted, so a finger that rests
        // before lifting leaves no speed to glide with.
        if (_lastMoveTime > 0.1f) {
            _lastMove = Vec2::ZERO;
            _lastMoveTime = 0.0f;
        }
        return;
    }
    if (_decelerating) {
        const Vec2 next = getContentOffset() + _velocity * dt;
        const Vec2 inside = clamp(next);
        // The power makes the slowdown independent of the frame rate: a step of 1/30 s keeps 0.95
        // squared, or 0.9025, the same as two steps of 1/60 s.
        _velocity *= std::pow(kDecelerationPerFrame, dt * 60.0f);
        if (inside != next && !_bounceable) {
            moveContainer(inside);
            settle();
        } else {
            moveContainer(next);
            // A bounceable glide may run past an end by a quarter of the view's width, 50 units
            // for a 200 wide view, before it is turned back. The width serves for vertical
            // overshoot too.
            if (_velocity.length() < kStopSpeed ||
                (inside != next && (next - inside).length() > _viewSize.width * 0.25f)) {
                settle();
            }
        }
        return;
    }
    if (_animating) {
        _animationTime += dt;
        // Capping t at 1 makes the last step land exactly on the target. Halfway through the time,
        // eased is already 0.75.
        const float t = std::min(1.0f, _animationTime / _animationDuration);
        // Eases out: fast at first, gentle at the end.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        moveContainer(_animationFrom + (_animationTo - _animationFrom) * eased);
        if (t >= 1.0f) {
            _animating = false;
        }
    }
}

void ScrollView::settle()
{
    _decelerating = false;
    _velocity = Vec2::ZERO;
    const Vec2 inside = clamp(getContentOffset());
    // An offset of 40, past the start at 0, is animated back to 0. An offset already within bounds
    // stays, and scrolling is over.
    if (inside != getContentOffset()) {
        setContentOffsetInDuration(inside, kAnimationDuration);
    }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform)
{
    if (!isVisible()) {
        return;
    }
    if (!_clipping || !renderer) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The clip is needed in pixels before the children are visited, so the full transform is built
    // here: the view's own, then its parent's, then the renderer's.
    const AffineTransform toPixels =
        renderer->getViewTransform().concat(parentTransform.concat(getNodeToParentTransform()));
    renderer->pushClip(toPixels.apply(Rect(Vec2::ZERO, _viewSize)));
    Layer::visit(renderer, parentTransform);
    // Popped once the children are drawn, so the clip does not cut what is drawn after this view.
    renderer->popClip();
}

}  // namespace engine

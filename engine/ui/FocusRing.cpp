#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kFrameWidth = 5.0f;
constexpr float kRimWidth = 2.0f;
constexpr float kFrameMargin = 6.0f;
// Sideways distance counts double, so "right" prefers the item level with this one.
constexpr float kSidewaysWeight = 2.0f;
// The frame pulses (the sine of the time at this rate) after the focus moves, and holds at its
// third brightest moment: the eye finds it, and a screen left alone stands still.
constexpr float kPulseRate = 5.0f;
constexpr float kPulseSeconds = 4.5f * std::numbers::pi_v<float> / kPulseRate;

// World space has y pointing up here, so UP is positive.
Vec2 unitOf(FocusRing::Direction direction)
{
    switch (direction) {
        case FocusRing::Direction::LEFT:
            return {-1, 0};
        case FocusRing::Direction::RIGHT:
            return {1, 0};
        case FocusRing::Direction::UP:
            return {0, 1};
        case FocusRing::Direction::DOWN:
            return {0, -1};
    }
    // A value outside the enum gives a zero vector, for which move() finds no item ahead.
    return {0, 0};
}

Vec2 centreOf(const Rect& rect)
{
    return {rect.getMidX(), rect.getMidY()};
}

void drawFrame(Renderer* renderer, const AffineTransform& transform, const Rect& box, float width, const Color4B& color)
{
    const float x = box.getMinX();
    const float y = box.getMinY();
    const float w = box.size.width;
    const float h = box.size.height;
    renderer->drawSolidRect(transform, {x, y, w, width}, color);
    renderer->drawSolidRect(transform, {x, y + h - width, w, width}, color);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not laid
    // twice on the corners. A 100 by 40 box with width 5 gets side bars of 5 by 30.
    renderer->drawSolidRect(transform, {x, y + width, width, h - 2 * width}, color);
    renderer->drawSolidRect(transform, {x + w - width, y + width, width, h - 2 * width}, color);
}

}  // namespace

FocusRing* FocusRing::create()
{
    return createWithInit<FocusRing>();
}

bool FocusRing::init()
{
    if (!Node::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void FocusRing::addItem(MenuItem* item)
{
    if (item && indexOf(item) < 0) {
        _items.emplace_back(item);
    }
}

void FocusRing::setItems(const std::vector<MenuItem*>& items)
{
    // Focus survives when its item is in the new list too, without a call of _onFocus; otherwise
    // nothing is focused until the next move or ensureFocus().
    RefPtr<MenuItem> previous = _focused;
    _items.clear();
    for (MenuItem* item : items) {
        addItem(item);
    }
    _focused = nullptr;
    if (previous && indexOf(previous.get()) >= 0) {
        _focused = previous;
    }
    _armed = nullptr;
}

long FocusRing::indexOf(const MenuItem* item) const
{
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].get() == item) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Null counts as unreachable, so callers can pass an empty focus. Visibility is checked up through
// all parents, enabling on the item alone.
bool FocusRing::isReachable(const MenuItem* item)
{
    if (!item || !item->isRunning() || !item->isEnabled()) {
        return false;
    }
    for (const Node* node = item; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

Rect FocusRing::worldRect(const Node* node)
{
    return node->getNodeToWorldTransform().apply(Rect{Vec2::ZERO, node->getContentSize()});
}

void FocusRing::focus(MenuItem* item)
{
    if (item && indexOf(item) < 0) {
        return;
    }
    const bool changed = item != _focused.get();
    _focused = item;
    _armed = nullptr;
    if (changed) {
        _clock = 0.0f;
    }
    if (changed && item && _onFocus) {
        _onFocus(item);
    }
}

MenuItem* FocusRing::reachableFrom(long start, long step) const
{
    const long count = static_cast<long>(_items.size());
    for (long n = 0; n < count; ++n) {
        // In C++ the remainder of a negative number is negative, hence the added count: with 3
        // items, start -1 and step -1 visit 2, 1, 0. An empty list never gets here, so there is no
        // division by zero.
        const long i = ((start + step * n) % count + count) % count;
        if (isReachable(_items[static_cast<std::size_t>(i)].get())) {
            return _items[static_cast<std::size_t>(i)].get();
        }
    }
    return nullptr;
}

MenuItem* FocusRing::ensureFocus()
{
    if (!isReachable(_focused.get())) {
        focus(reachableFrom(0, 1));
    }
    return _focused.get();
}

bool FocusRing::move(Direction direction)
{
    // Without a usable focus the key only places it on the first reachable item, whatever the
    // direction.
    if (!isReachable(_focused.get())) {
        return ensureFocus() != nullptr;
    }
    const Vec2 from = centreOf(worldRect(_focused.get()));
    const Vec2 unit = unitOf(direction);
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const RefPtr<MenuItem>& item : _items) {
        if (item == _focused || !isReachable(item.get())) {
            continue;
        }
        const Vec2 offset = centreOf(worldRect(item.get())) - from;
        const float along = offset.x * unit.x + offset.y * unit.y;
        // Skips what lies behind or less than one unit ahead, such as the items straight above
        // when moving right.
        if (along < 1.0f) {
            continue;
        }
        const float sideways = std::fabs(offset.x * unit.y - offset.y * unit.x);
        // Moving right, an item at offset (100, 0) scores 100 and beats one at (60, 30), which
        // scores 60 + 2 * 30 = 120. On a tie the earlier item in the list stays.
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = item.get();
        }
    }
    if (!best) {
        return false;
    }
    focus(best);
    return true;
}

void FocusRing::focusNext()
{
    const long at = indexOf(_focused.get());
    // The search wraps and tries the current item last, so a lone reachable item keeps the focus;
    // if none is reachable, the focus is cleared.
    focus(reachableFrom(at < 0 ? 0 : at + 1, 1));
}

void FocusRing::focusPrevious()
{
    const long at = indexOf(_focused.get());
    focus(reachableFrom(at < 0 ? static_cast<long>(_items.size()) - 1 : at - 1, -1));
}

bool FocusRing::pressFocused()
{
    if (!isReachable(_focused.get())) {
        return false;
    }
    // The press may close this screen and drop the ring with it.
    RefPtr<FocusRing> keep = this;
    // Held through the call, since activation may change the list or the focus.
    RefPtr<MenuItem> item = _focused;
    item->activate();
    return true;
}

// Arrow and tab keys count as handled even when the focus cannot move; enter and space only when
// there is an item to arm.
bool FocusRing::handleKeyPressed(EventKeyboard::KeyCode key)
{
    using Key = EventKeyboard::KeyCode;
    switch (key) {
        case Key::KEY_LEFT_ARROW:
            move(Direction::LEFT);
            return true;
        case Key::KEY_RIGHT_ARROW:
            move(Direction::RIGHT);
            return true;
        case Key::KEY_UP_ARROW:
            move(Direction::UP);
            return true;
        case Key::KEY_DOWN_ARROW:
            move(Direction::DOWN);
            return true;
        case Key::KEY_TAB:
            focusNext();
            return true;
        case Key::KEY_BACK_TAB:
            focusPrevious();
            return true;
        case Key::KEY_ENTER:
        case Key::KEY_SPACE:
            _armed = isReachable(_focused.get()) ? _focused.get() : nullptr;
            return _armed != nullptr;
        default:
            return false;
    }
}

bool FocusRing::handleKeyReleased(EventKeyboard::KeyCode key)
{
    using Key = EventKeyboard::KeyCode;
    if (key != Key::KEY_ENTER && key != Key::KEY_SPACE) {
        return false;
    }
    const bool armed = _armed && _armed == _focused;
    // Cleared before activation, so each release uses up its press and a release without one does
    // nothing.
    _armed = nullptr;
    return armed && pressFocused();
}

void FocusRing::update(float dt)
{
    _clock = std::min(_clock + dt, kPulseSeconds);
}

void FocusRing::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !isReachable(_focused.get())) {
        return;
    }
    const Rect world = worldRect(_focused.get());
    const Rect box = getWorldToNodeTransform().apply(
        Rect{world.getMinX() - kFrameMargin, world.getMinY() - kFrameMargin, world.size.width + 2 * kFrameMargin,
             world.size.height + 2 * kFrameMargin});
    // A slow pulse, so the frame reads as focus rather than as part of the picture; a dark rim
    // keeps it visible on light backgrounds too.
    const float pulse = 0.5f + 0.5f * std::sin(_clock * kPulseRate);
    const auto alpha = static_cast<std::uint8_t>(200.0f + 55.0f * pulse);
    drawFrame(renderer, transform, box, kFrameWidth + 2 * kRimWidth, {0, 0, 0, static_cast<std::uint8_t>(alpha / 2)});
    const Rect inner{box.getMinX() + kRimWidth, box.getMinY() + kRimWidth, box.size.width - 2 * kRimWidth,
                     box.size.height - 2 * kRimWidth};
    drawFrame(renderer, transform, inner, kFrameWidth, {_frameColor.r, _frameColor.g, _frameColor.b, alpha});
}

}  // namespace engine

#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    return createWithInit<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (_enabled && _callback) {
        // The callback may remove this item (or its menu) from the tree.
        RefPtr<MenuItem> keep = this;
        _callback(this);
    }
}

void MenuItem::selected()
{
    _selected = true;
}

void MenuItem::unselected()
{
    _selected = false;
}

void MenuItem::setHovered(bool hovered)
{
    _hovered = hovered;
}

void MenuItem::setEnabled(bool enabled)
{
    _enabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    // In the item's own space its area is a plain rectangle from (0, 0) to the content size,
    // whatever its position or scale.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

}  // namespace engine

#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

// Something a Menu can press: it is selected while a finger is on it and activated when the
// finger lifts there. Disabled items ignore all of it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override { return init(nullptr); }
    virtual bool init(Callback callback);

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Runs the callback (with this item as sender) when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    // The mouse pointer rests on the item (no button held); the menu sets it.
    virtual void setHovered(bool hovered);
    bool isHovered() const { return _hovered; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // The item's content rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a point in world space falls on the item.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Callback _callback;
    bool _selected = false;
    bool _hovered = false;
    bool _enabled = true;
};

}  // namespace engine

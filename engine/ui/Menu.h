#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Holds menu items and presses them by touch. A touch that begins on an enabled, visible item
// (whose ancestors are all visible) is claimed; the item under the finger is highlighted as it
// moves; lifting the finger on an item activates it, and a cancel just lets go. The menu's
// position is its origin (the design area's centre until moved); items are placed around it.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <typename... Items>
    static Menu* create(MenuItem* first, Items*... rest)
    {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Stacks the items top to bottom (or left to right) around the menu's origin, `padding`
    // units apart, each by its scaled size; hidden items take no room.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.0f); }
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // The item under the pointer shows its hover state, unless something above it took the pointer.
    void onMouseMove(EventMouse* event) override;
    void onExit() override;

    // The topmost enabled, visible item under the touch, or null.
    MenuItem* getItemForTouch(const Touch* touch) const;
    MenuItem* getItemAt(const Vec2& worldPoint) const;
    MenuItem* getSelectedItem() const { return _selectedItem; }
    MenuItem* getHoveredItem() const { return _hoveredItem.get(); }

protected:
    enum class State { WAITING, TRACKING_TOUCH };
    State _state = State::WAITING;
    // A child of this menu while tracking; the menu holds it as a child.
    MenuItem* _selectedItem = nullptr;

private:
    // The visible items, in order.
    std::vector<MenuItem*> items() const;
    bool isShown() const;
    void hover(MenuItem* item);

    bool _enabled = true;
    RefPtr<MenuItem> _hoveredItem;
};

}  // namespace engine

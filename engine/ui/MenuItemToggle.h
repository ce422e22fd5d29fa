#pragma once

#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

// A switch of several items showing one at a time; every activation moves to the next item
// (wrapping) and then runs the callback, so the callback reads the new index.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    template <typename... Items>
    static MenuItemToggle* createWithCallback(Callback callback, MenuItem* first, Items*... rest)
    {
        return createWithCallback(std::move(callback), std::vector<MenuItem*>{first, rest...});
    }
    bool init(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return _items; }
    unsigned getSelectedIndex() const { return _index; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setHovered(bool hovered) override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> _items;
    unsigned _index = 0;
};

}  // namespace engine

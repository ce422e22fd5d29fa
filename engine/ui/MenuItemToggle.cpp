#include "engine/ui/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items)
{
    return createWithInit<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items)
{
    if (!MenuItem::init(std::move(callback))) {
        return false;
    }
    for (MenuItem* item : items) {
        addSubItem(item);
    }
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) {
        return;
    }
    _items.emplace_back(item);
    item->setVisible(false);
    addChild(item);
    if (_items.size() == 1) {
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= _items.size()) {
        return;
    }
    _items[_index]->setVisible(false);
    _items[_index]->setHovered(false);
    _index = index;
    MenuItem* item = _items[index];
    item->setVisible(true);
    item->setHovered(isHovered());
    setContentSize(item->getContentSize());
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return _items.empty() ? nullptr : _items[_index].get();
}

void MenuItemToggle::activate()
{
    if (isEnabled() && !_items.empty()) {
        // With three items, index 2 goes to 3 % 3 = 0. Menu calls unselected before activate, so
        // the highlight is taken off the old item before the index moves.
        setSelectedIndex((_index + 1) % static_cast<unsigned>(_items.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setHovered(bool hovered)
{
    MenuItem::setHovered(hovered);
    for (const RefPtr<MenuItem>& item : _items) {
        item->setHovered(hovered && item == getSelectedItem());
    }
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : _items) {
        item->setEnabled(enabled);
    }
}

}  // namespace engine

#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/events/Touch.h"

namespace engine {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) {
        return false;
    }
    const Size size = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    setPosition(size.width * 0.5f, size.height * 0.5f);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) {
            addChild(item, z++);
        }
    }
    setTouchEnabled(true);
    setMouseEnabled(true);
    return true;
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> found;
    for (const RefPtr<Node>& child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child.get()); item && item->isVisible()) {
            found.push_back(item);
        }
    }
    return found;
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const std::vector<MenuItem*> list = items();
    // Starts one padding short because the loop adds one per item, while n items have n - 1 gaps.
    // Two items 40 high with padding 10 give -10 + 50 + 50 = 90, so y starts at 45 and the centres
    // land at 25 and -25.
    float height = -padding;
    for (const MenuItem* item : list) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    // Items sit around the menu's own origin, which is where its position puts it.
    float y = height * 0.5f;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const std::vector<MenuItem*> list = items();
    float width = -padding;
    for (const MenuItem* item : list) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    float x = -width * 0.5f;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const
{
    return getItemAt(touch->getLocation());
}

MenuItem* Menu::getItemAt(const Vec2& location) const
{
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::isShown() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    if (_state != State::WAITING || !_enabled || !isShown()) {
        return false;
    }
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem) {
        return false;
    }
    _selectedItem->selected();
    _state = State::TRACKING_TOUCH;
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (_state != State::TRACKING_TOUCH) {
        return;
    }
    MenuItem* current = getItemForTouch(touch);
    // Sliding off every item gives null here, but tracking goes on, so sliding back highlights an
    // item again.
    if (current != _selectedItem) {
        if (_selectedItem) {
            _selectedItem->unselected();
        }
        _selectedItem = current;
        if (_selectedItem) {
            _selectedItem->selected();
        }
    }
}

void Menu::onTouchEnded(Touch*, Event*)
{
    if (_state != State::TRACKING_TOUCH) {
        return;
    }
    // Activation may remove the item or this menu.
    RefPtr<Menu> keep = this;
    // The state is cleared before the callback runs: if that takes the menu off the stage, onExit
    // finds WAITING and has nothing left to cancel.
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (_state != State::TRACKING_TOUCH) {
        return;
    }
    if (_selectedItem) {
        _selectedItem->unselected();
    }
    _selectedItem = nullptr;
    _state = State::WAITING;
}

void Menu::onMouseMove(EventMouse* event)
{
    MenuItem* item = !event->isPointerTaken() && _enabled && isShown() ? getItemAt(event->getLocation()) : nullptr;
    hover(item);
    if (item) {
        event->takePointer();
    }
}

void Menu::hover(MenuItem* item)
{
    if (item == _hoveredItem) {
        return;
    }
    if (_hoveredItem) {
        _hoveredItem->setHovered(false);
    }
    _hoveredItem = item;
    if (item) {
        item->setHovered(true);
    }
}

void Menu::onExit()
{
    hover(nullptr);
    onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

}  // namespace engine

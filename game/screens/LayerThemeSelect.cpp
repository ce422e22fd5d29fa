#include "screens/LayerThemeSelect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "Promotion/ORVBridge.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "screens/Backdrop.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeItem.h"

namespace {

constexpr int kScrollViewZOrder = 12;
constexpr int kArrowZOrder = 111;
constexpr int kBackZOrder = 5;
constexpr int kBackTag = 10;
constexpr int kGreyDotZOrder = 2;
constexpr int kWhiteDotZOrder = 3;
constexpr int kFocusZOrder = 200;

}  // namespace

engine::Scene* LayerThemeSelect::scene()
{
    LayerThemeSelect* layer = create();
    if (!layer) {
        engine::log("OH NOOOOOOOOOOOOOOOOOOOOOOOOOOOO");
    }
    return screenkit::sceneWith(layer);
}

LayerThemeSelect* LayerThemeSelect::create()
{
    return engine::createWithInit<LayerThemeSelect>();
}

bool LayerThemeSelect::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("themeSelect.plist");
    // The page is used as a card tag and, less one, as an index into _dotSlots, so a stored theme
    // outside 1 to 11 is brought into range first: 0 becomes 1 and 15 becomes 11.
    _currentPage = std::clamp(orvgames::ORVIAPHelper::getInstance()->_currentTheme, 1, kPageCount);
    engine::log("ORVSO->getThemeUnlocked:  %d",
                orvgames::ORVUserDefaultManager::getInstance()->getThemeUnlocked(false));

    Backdrop* background = Backdrop::createWithFile("selectlevel.jpg");
    background->setPosition(_visibleCenter);
    addChild(background, 0);

    _pagesLayer = engine::Layer::create();
    for (int theme = 1; theme <= kPageCount; ++theme) {
        ThemeItem* card = ThemeItem::create();
        card->initThemeByIndex(theme);
        _pagesLayer->addChild(card, 0, theme);
    }
    _scrollView = engine::ScrollView::create(_visibleSize, _pagesLayer);
    // The touch handlers of this layer drag the content and choose the page, so the scroll view
    // must not react to the same finger.
    _scrollView->setTouchEnabled(false);
    _scrollView->setDelegate(this);
    _scrollView->setAnchorPoint(engine::Vec2::ZERO);
    addChild(_scrollView, kScrollViewZOrder);

    addArrows();
    addBackButton();
    // The order matters: initExtra reads the slots filled here, and layoutScreen uses the buttons,
    // the scroll view and the white dot without null checks.
    placeDotSlots();
    initExtra();
    layoutScreen();
    _focus = engine::FocusRing::create();
    addChild(_focus, kFocusZOrder);
    updateFocusItems();
    _focus->focus(shownCardButton());

    setSwallowsTouches(false);
    setTouchEnabled(true);
    orvgames::ORVBridge::showBanner();
    setKeypadEnabled(true);
    setMouseEnabled(true);
    return true;
}

void LayerThemeSelect::addArrows()
{
    const struct {
        const char* normal;
        const char* pressed;
        void (LayerThemeSelect::*action)(engine::Ref*);
        engine::MenuItem** slot;
    } arrows[] = {
        // Each arrow points the way it turns the pages: forward on the right, back on the left.
        {"themeSelect/rightbtn1.png", "themeSelect/rightbtn2.png", &LayerThemeSelect::leftBtn, &_nextButton},
        {"themeSelect/leftbtn1.png", "themeSelect/leftbtn2.png", &LayerThemeSelect::rightBtn, &_previousButton},
    };
    for (const auto& arrow : arrows) {
        auto action = arrow.action;
        engine::MenuItemSprite* item = screenkit::frameButton(
            arrow.normal, arrow.pressed, [this, action](engine::Ref* sender) { (this->*action)(sender); });
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(engine::Vec2::ZERO);
        addChild(menu, kArrowZOrder);
        *arrow.slot = item;
    }
}

void LayerThemeSelect::addBackButton()
{
    engine::MenuItemSprite* back = screenkit::frameButton("themeSelect/sebackbtn1.png", "themeSelect/sebackbtn2.png",
                                                          [this](engine::Ref* sender) { menuBack(sender); });
    back->setTag(kBackTag);
    engine::Menu* menu = engine::Menu::create(back);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kBackZOrder);
    _backButton = back;
}

// Gives null when the page has no card or the card has no button; callers have to allow for that.
engine::MenuItem* LayerThemeSelect::shownCardButton() const
{
    const auto* card = static_cast<const ThemeItem*>(_pagesLayer->getChildByTag(_currentPage));
    return card ? card->getButton() : nullptr;
}

void LayerThemeSelect::updateFocusItems()
{
    // The old focus is read before setItems replaces the list. No focus at all counts as being on
    // a card, while focus on an arrow or on back stays there when the page turns.
    const engine::MenuItem* focused = _focus->getFocusedItem();
    const bool onCard = !focused || (focused != _nextButton && focused != _previousButton && focused != _backButton);
    std::vector<engine::MenuItem*> items;
    if (engine::MenuItem* card = shownCardButton()) {
        items.push_back(card);
    }
    items.insert(items.end(), {_nextButton, _previousButton, _backButton});
    _focus->setItems(items);
    if (onCard) {
        _focus->focus(shownCardButton());
    }
}

void LayerThemeSelect::placeDotSlots()
{
    // The page dots sit on the bottom edge of whatever the window shows.
    const float slotsX = _visibleCenter.x - 150;
    const float slotsY = _visibleOrigin.y + 15;
    for (int i = 0; i < kPageCount; ++i) {
        // Slots are 20 apart, and the dots add another 10 per index when placed, so neighbouring
        // dots end up 30 apart.
        _dotSlots[static_cast<std::size_t>(i)] = {slotsX - 40 + 20.0f * static_cast<float>(i), slotsY};
    }
}

void LayerThemeSelect::layoutScreen()
{
    const float w = _visibleSize.width;
    const float h = _visibleSize.height;
    // Each page is as wide as the window shows; the card keeps to the middle of its page.
    for (int theme = 1; theme <= kPageCount; ++theme) {
        if (engine::Node* card = _pagesLayer->getChildByTag(theme)) {
            card->setPosition(w * (static_cast<float>(theme) - 0.5f), h / 2 - 100);
        }
    }
    _pagesLayer->setContentSize({w * kPageCount, h});
    _scrollView->setViewSize(_visibleSize);
    _scrollView->setPosition(_visibleOrigin);
    _scrollView->setContentOffset({pageOffset(), 0}, false);

    _nextButton->setPosition(_visibleOrigin.x + w - 70, _visibleCenter.y);
    _previousButton->setPosition(_visibleOrigin.x + 70, _visibleCenter.y);
    _backButton->setPosition(_visibleOrigin.x + 130,
                             _visibleOrigin.y + _backButton->getNormalImage()->getContentSize().height / 2);

    placeDotSlots();
    for (int i = 0; i < kPageCount; ++i) {
        const engine::Vec2& slot = _dotSlots[static_cast<std::size_t>(i)];
        if (engine::Sprite* dot = _greyDots[static_cast<std::size_t>(i)]) {
            dot->setPosition(slot.x + 10.0f * static_cast<float>(i), slot.y + 30);
        }
    }
    updateWhitePoint();
}

// Needs filled slots. It adds new sprites on each call, so it belongs to the setup and not to a
// repeated layout.
void LayerThemeSelect::initExtra()
{
    for (int i = 0; i < kPageCount; ++i) {
        const engine::Vec2& slot = _dotSlots[static_cast<std::size_t>(i)];
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameNameOrEmpty("themeSelect/graypoint.png");
        dot->setPosition(slot.x + 10.0f * static_cast<float>(i), slot.y + 30);
        addChild(dot, kGreyDotZOrder);
        _greyDots[static_cast<std::size_t>(i)] = dot;
    }
    _whiteDot = engine::Sprite::createWithSpriteFrameNameOrEmpty("themeSelect/whitepoint.png");
    addChild(_whiteDot, kWhiteDotZOrder);
    updateWhitePoint();
    engine::log("NOW X=%f", static_cast<double>(_whiteDot->getPositionX()));
}

void LayerThemeSelect::updateWhitePoint()
{
    const engine::Vec2& slot = _dotSlots[static_cast<std::size_t>(_currentPage - 1)];
    // The page counts from 1 but the slot index from 0, which makes this 2 to the right of the
    // grey dot. On page 3 both use slot 2: grey adds 10 * 2 = 20, white adds 10 * 3 - 8 = 22.
    _whiteDot->setPosition(slot.x + 10.0f * static_cast<float>(_currentPage) - 8, slot.y + 30);
    engine::log("NOW XX=%f", static_cast<double>(_whiteDot->getPositionX()));
}

// Content moves left as pages advance, so offsets are zero or negative: at width 1000, page 1
// gives 0 and page 11 gives -10000.
float LayerThemeSelect::pageOffset() const
{
    return -_visibleSize.width * static_cast<float>(_currentPage - 1);
}

// Only the sign of the direction counts, so a long swipe still turns a single page.
void LayerThemeSelect::adjustView(float direction)
{
    _currentPage += direction < 0 ? 1 : -1;
    if (_currentPage < 1 || _currentPage > kPageCount) {
        // Past either end the page stays the same: from 11 a further step gives 12 and is clamped
        // to 11. The dot is already right, and the scroll below slides a dragged page back into
        // place.
        _currentPage = std::clamp(_currentPage, 1, kPageCount);
    } else {
        updateWhitePoint();
    }
    _scrollView->setContentOffset({pageOffset(), 0}, true);
    updateArrows();
    updateFocusItems();
    screenkit::playClick();
    // Stored on every turn, so the next time this screen is created it starts on this page.
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = _currentPage;
}

void LayerThemeSelect::updateArrows()
{
    // An arrow disappears on the page where it could not lead any further.
    _nextButton->setVisible(_currentPage != kPageCount);
    _previousButton->setVisible(_currentPage != 1);
}

// Moves the pages to the left like a finger swiping left, so this button, placed at the left edge,
// leads to the next page.
void LayerThemeSelect::leftBtn(engine::Ref*)
{
    adjustView(-1);
}

void LayerThemeSelect::rightBtn(engine::Ref*)
{
    adjustView(1);
}

void LayerThemeSelect::menuBack(engine::Ref*)
{
    leave();
}

void LayerThemeSelect::menuHelp(engine::Ref*) {}

void LayerThemeSelect::leave()
{
    screenkit::playClick();
    screenkit::fadeTo(screenkit::sceneWith(Navigation::to().mainMenuLayer()), kBackFadeSeconds);
}

void LayerThemeSelect::onEnter()
{
    ORVBaseLayer::onEnter();
    orvgames::ORVBridge::showBanner();
    // Both arrows start visible and init does not call updateArrows, so opening on the first or
    // last page needs its arrow hidden here.
    if (_currentPage == kPageCount) {
        _nextButton->setVisible(false);
    }
    if (_currentPage == 1) {
        _previousButton->setVisible(false);
    }
}

bool LayerThemeSelect::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    engine::log("LayerThemeSelect::onTouchBegan");
    // Two points are kept: the start gives the whole swipe distance at the end, and the last point
    // gives the step for each move.
    _touchStartPoint = touch->getLocation();
    _touchLastPoint = _touchStartPoint;
    return true;
}

void LayerThemeSelect::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    const float dx = location.x - _touchLastPoint.x;
    _touchLastPoint = location;
    // The content follows the finger one to one; _currentPage does not change until the touch
    // ends.
    _scrollView->setContentOffset({_scrollView->getContentOffset().x + dx, 0}, false);
}

void LayerThemeSelect::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    swipeEnded(touch);
}

// A cancelled touch is settled like a finished one, so a long enough drag still turns the page.
void LayerThemeSelect::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    swipeEnded(touch);
}

void LayerThemeSelect::swipeEnded(engine::Touch* touch)
{
    // Measured from start to end, not along the path: from x 300 to 250 is -50 and shows the next
    // page, while exactly 20 either way is not enough.
    const float distance = touch->getLocation().x - _touchStartPoint.x;
    if (std::fabs(distance) > kMinSwipe) {
        adjustView(distance);
    }
}

void LayerThemeSelect::onMouseScroll(engine::EventMouse* event)
{
    // A purely sideways scroll has zero here and must be skipped, since adjustView would treat
    // zero as a step back.
    if (event->getScrollY() != 0.0f) {
        adjustView(event->getScrollY());
    }
}

void LayerThemeSelect::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyPressed(key);
    // Left and right turn the pages (on release, below); the other keys move the focus.
    if (key != engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW &&
        key != engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW) {
        _focus->handleKeyPressed(key);
    }
}

void LayerThemeSelect::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyReleased(key);
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        leave();
    } else if (key == engine::EventKeyboard::KeyCode::KEY_MENU) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleScale, 0, 10, 0.5f, 0);
    } else if (key == engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW) {
        // The right key passes the value of a leftward swipe, so it advances; the left key below
        // does the opposite. Neither reaches the focus ring, on press or release.
        adjustView(-1);
    } else if (key == engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW) {
        adjustView(1);
    } else {
        _focus->handleKeyReleased(key);
    }
}

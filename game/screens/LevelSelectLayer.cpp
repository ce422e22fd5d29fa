#include "screens/LevelSelectLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/ORVAudioManager.h"
#include "Base/ORVMenu.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "Promotion/ORVBridge.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "gameplay/GameShape.h"
#include "screens/Backdrop.h"
#include "screens/GameSceneLink.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"
#include "screens/ShakeAction.h"

namespace {

constexpr int kTitleZOrder = 31;
constexpr int kBackZOrder = 5;
constexpr int kBackTag = 10;
constexpr int kCardZOrder = 300;
constexpr int kLockZOrder = 301;
constexpr int kScrollViewZOrder = 300;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 10.0f;
constexpr int kFocusZOrder = 310;

std::string cardPicture(int level)
{
    return "card/lv" + std::to_string(level) + ".png";
}

}  // namespace

LevelRecordTable LevelSelectLayer::levelInfo{};

engine::Scene* LevelSelectLayer::scene()
{
    return screenkit::sceneWith(create());
}

LevelSelectLayer* LevelSelectLayer::create()
{
    return engine::createWithInit<LevelSelectLayer>();
}

void LevelSelectLayer::loadLevelInfo()
{
    loadLevelRecords(levelInfo);
}

float LevelSelectLayer::initialOffsetFor(int theme, int currentLevel)
{
    const int index = currentLevel - shape::firstLevelOfTheme(theme) + 1;
    if (index < 4) {
        return 0.0f;
    }
    if (index <= 8) {
        return -kCardSpacing * static_cast<float>(index - 3) - 265.0f;
    }
    return -2313.0f;
}

bool LevelSelectLayer::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    Backdrop* background = Backdrop::createWithFile("selectlevel.jpg");
    background->setPosition(_visibleCenter);
    addChild(background, 0);
    addTitleAndBack();

    _cardsLayer = engine::Layer::create();
    const int unlocked = orvgames::ORVUserDefaultManager::getInstance()->getLevelUnlocked(false);
    gamescene::setUnlockedLevel(unlocked);
    orvgames::ORVIAPHelper* running = orvgames::ORVIAPHelper::getInstance();
    const int theme = running->_currentTheme;
    for (int card = 1; card <= shape::kLevelsPerTheme; ++card) {
        addCard(shape::firstLevelOfTheme(theme) + card - 1, card, unlocked);
    }

    _scrollView = engine::ScrollView::create(_visibleSize, _cardsLayer);
    _scrollView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _scrollView->setDelegate(this);
    addChild(_scrollView, kScrollViewZOrder);
    layoutScreen();
    _scrollView->setContentOffset({initialOffsetFor(theme, running->currentLevel), 0}, false);

    _focus = engine::FocusRing::create();
    addChild(_focus, kFocusZOrder);
    std::vector<engine::MenuItem*> items = _cards;
    items.push_back(_backButton);
    _focus->setItems(items);
    engine::MenuItem* last = cardFor(running->currentLevel);
    _focus->focus(last ? last : _cards.front());
    _focus->setFocusCallback([this](engine::MenuItem* item) { showCard(item); });

    engine::log("sView contentsize x=%f", static_cast<double>(_scrollView->getContentSize().width));
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setMouseEnabled(true);
    return true;
}

void LevelSelectLayer::addTitleAndBack()
{
    _title = engine::Sprite::createWithSpriteFrameNameOrEmpty("themeSelect/selectleveltitle.png");
    addChild(_title, kTitleZOrder);

    engine::MenuItemSprite* back = screenkit::frameButton("themeSelect/sebackbtn1.png", "themeSelect/sebackbtn2.png",
                                                          [this](engine::Ref* sender) { menuBackCallback(sender); });
    back->setTag(kBackTag);
    engine::Menu* menu = engine::Menu::create(back);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kBackZOrder);
    _backButton = back;
}

// Places nodes that init has already created, so title, Back, cards and scroll view must exist
// before it runs. It can be repeated: positions are worked out afresh from the visible area.
void LevelSelectLayer::layoutScreen()
{
    // The title hangs from the top edge and Back sits on the bottom edge of whatever the window
    // shows; the row of cards spans its whole width, at mid-height.
    const float top = _visibleOrigin.y + _visibleSize.height;
    _title->setPosition(_visibleCenter.x, top - _title->getContentSize().height / 2 + 50);
    _backButton->setPosition(_visibleOrigin.x + 130,
                             _visibleOrigin.y + _backButton->getNormalImage()->getContentSize().height / 2);
    const float rowY = _visibleSize.height / 2;
    for (const auto& child : _cardsLayer->getChildren()) {
        // Locks carry tags from 10000 up and the card menus do not, which is how the two are told
        // apart. Locks sit 70 above the row, as in addCard.
        const int tag = child->getTag();
        child->setPositionY(tag >= kLockTagOffset ? rowY + 70 : rowY);
    }
    _cardsLayer->setContentSize({kCardsWidth, _visibleSize.height});
    // Read before the view is resized and put back clamped afterwards, so a new layout keeps the
    // player's place in the row where the new width allows it.
    const float offset = _scrollView->getContentOffset().x;
    _scrollView->setViewSize(_visibleSize);
    _scrollView->setPosition(_visibleOrigin);
    _scrollView->setContentOffset({std::clamp(offset, _scrollView->minContainerOffset().x, 0.0f), 0}, false);
}

void LevelSelectLayer::addCard(int level, int cardIndex, int unlocked)
{
    // Card 1 is centred at 200 and card 10 at 200 + 353 * 9 = 3377, which leaves 203 units to the
    // end of the 3580 wide content. Changing the spacing means changing that width too.
    const float x = kFirstCardX + kCardSpacing * static_cast<float>(cardIndex - 1);
    const float y = _visibleSize.height / 2;
    // The unlocked level itself is playable: with 24 unlocked, 24 is open and 25 is locked.
    const bool locked = unlocked < level;
    engine::Sprite* pressed = nullptr;
    if (!locked) {
        pressed = engine::Sprite::createOrEmpty(cardPicture(level));
        pressed->setColor({150, 150, 150});
    }
    engine::MenuItemSprite* card = engine::MenuItemSprite::create(engine::Sprite::createOrEmpty(cardPicture(level)),
                                                                  pressed, [this, locked](engine::Ref* sender) {
                                                                      if (locked) {
                                                                          lockCardCallback(sender);
                                                                      } else {
                                                                          menuCardCallback(sender);
                                                                      }
                                                                  });
    card->setTag(level);
    _cards.push_back(card);
    orvgames::ORVMenu* menu = orvgames::ORVMenu::create();
    menu->addChild(card);
    // The menu carries the position and the card stays at its origin, so code that needs the
    // card's place in the row has to ask its parent.
    menu->setPosition(x, y);
    _cardsLayer->addChild(menu, kCardZOrder);

    if (locked) {
        engine::Sprite* lock = engine::Sprite::createOrEmpty("card/lock.png");
        lock->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        lock->setPosition(x, y + 70);
        // The offset keeps lock tags apart from level tags: the lock of level 24 is 10024.
        _cardsLayer->addChild(lock, kLockZOrder, level + kLockTagOffset);
    }
}

void LevelSelectLayer::onEnter()
{
    ORVBaseLayer::onEnter();
    orvgames::ORVBridge::hideBanner();
}

void LevelSelectLayer::menuCardCallback(engine::Ref* sender)
{
    screenkit::playClick();
    auto* card = static_cast<engine::MenuItem*>(sender);
    card->setEnabled(false);
    setKeypadEnabled(false);
    gamescene::setCurrentLevel(card->getTag());
    orvgames::ORVAudioManager::getInstance()->stopBGSound();
    screenkit::fadeTo(Navigation::to().board(), kFadeSeconds);
}

void LevelSelectLayer::lockCardCallback(engine::Ref* sender)
{
    orvgames::ORVAudioManager::getInstance()->playSound("sound/clickdead.mp3");
    auto* card = static_cast<engine::Node*>(sender);
    card->runAction(ShakeAction::create(kShakeSeconds, kShakeStrength));
    // The lock is a sibling of the card's menu, not a child of the card, so it needs a shake of
    // its own to move along with it. Both use the same duration and strength.
    if (engine::Node* lock = _cardsLayer->getChildByTag(card->getTag() + kLockTagOffset)) {
        lock->runAction(ShakeAction::create(kShakeSeconds, kShakeStrength));
    }
}

void LevelSelectLayer::menuBackCallback(engine::Ref*)
{
    screenkit::playClick();
    screenkit::fadeTo(Navigation::to().themeSelect(), kFadeSeconds);
}

bool LevelSelectLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void LevelSelectLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyPressed(key);
    _focus->handleKeyPressed(key);
}

void LevelSelectLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyReleased(key);
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        // menuBackCallback ignores its sender, so the key can pass null.
        menuBackCallback(nullptr);
    } else if (key == engine::EventKeyboard::KeyCode::KEY_MENU) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleScale, 0, 10, 0.5f, 0);
    } else {
        _focus->handleKeyReleased(key);
    }
}

engine::MenuItem* LevelSelectLayer::cardFor(int level) const
{
    for (engine::MenuItem* card : _cards) {
        if (card->getTag() == level) {
            return card;
        }
    }
    return nullptr;
}

// Moves the row by the least amount that brings both card edges into view. With a view 1280 wide,
// a card 300 wide at x 1612 and offset 0, the right edge is at 1762, so the wanted offset is 1280
// - 150 - 1612 = -482. The left edge is tested first and wins if the card is wider than the view.
void LevelSelectLayer::showCard(const engine::MenuItem* card)
{
    if (std::find(_cards.begin(), _cards.end(), card) == _cards.end()) {
        return;
    }
    const float half = card->getContentSize().width / 2;
    const float x = card->getParent()->getPositionX();  // the card's own menu sits at its place
    const float offset = _scrollView->getContentOffset().x;
    const float w = _visibleSize.width;
    float wanted = offset;
    if (x + offset - half < 0) {
        wanted = half - x;
    } else if (x + offset + half > w) {
        wanted = w - half - x;
    }
    // wanted starts as a copy of offset, so the exact comparison is true just when one of the
    // branches changed it.
    if (wanted != offset) {
        _scrollView->setContentOffset({std::clamp(wanted, _scrollView->minContainerOffset().x, 0.0f), 0}, true);
    }
}

void LevelSelectLayer::onMouseScroll(engine::EventMouse* event)
{
    // Rounds to whole steps, so a movement of 0.4 does nothing. The sign is turned round below
    // because a positive scroll moves the row back towards the first card.
    const int steps = static_cast<int>(std::lround(event->getScrollY()));
    if (steps != 0) {
        scrollByCards(-steps);
    }
}

void LevelSelectLayer::scrollByCards(int cards)
{
    const float lowest = _scrollView->minContainerOffset().x;
    // Moving on lowers the offset: one card on from -353 is -706. The clamp then stops the row at
    // either end.
    const float x = _scrollView->getContentOffset().x - kCardSpacing * static_cast<float>(cards);
    _scrollView->setContentOffset({std::clamp(x, lowest, 0.0f), 0}, true);
}

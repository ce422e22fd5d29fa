#include "screens/ShopLayer.h"

#include <string>

#include "Base/ORVAudioManager.h"
#include "Base/ORVMenu.h"
#include "Base/ORVNumber.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/FocusRing.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/powerups/PowerUps.h"
#include "screens/ScreenKit.h"
#include "screens/ShakeAction.h"

namespace {

constexpr int kShadeZOrder = -1;
constexpr int kPanelZOrder = 1;
constexpr int kColumnZOrder = 1;
constexpr int kGoldZOrder = 301;
constexpr int kCloseZOrder = 600;
constexpr int kBallPanelZOrder = 600;
constexpr int kFocusZOrder = 650;
constexpr float kColumnPadding = 60.0f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeTag = 7301;

orvgames::ORVUserDefaultManager& settings()
{
    return *orvgames::ORVUserDefaultManager::getInstance();
}

}  // namespace

ShopLayer* ShopLayer::create()
{
    return engine::createWithInit<ShopLayer>();
}

ShopLayer::~ShopLayer()
{
    engine::log("~ShopLayer is invoked!");
}

bool ShopLayer::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    const engine::Vec2 c = _visibleCenter;
    addChild(engine::LayerColor::create({0, 0, 0, 200}), kShadeZOrder);

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameNameOrEmpty("shop/shopbg.png");
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(c);
    addChild(panel, kPanelZOrder);

    _focus = engine::FocusRing::create();
    addChild(_focus, kFocusZOrder);
    addPriceColumn(0, c + engine::Vec2{-65, -40});
    addPriceColumn(4, c + engine::Vec2{275, -40});

    _goldCounter = orvgames::ORVNumber::create(settings().getCurrentGold(false), 16, "number/default/%d.png", true);
    // In the strip below the price columns, clear of their last row.
    _goldCounter->setPosition(c + engine::Vec2{-80, -256});
    addChild(_goldCounter, kGoldZOrder);

    orvgames::ORVMenu* close = orvgames::ORVMenu::create();
    engine::MenuItem* closeButton = screenkit::frameButton("shop/buttonclose.png", "shop/buttonclosepressed.png",
                                                           [this](engine::Ref* sender) { onMenuClosePressed(sender); });
    close->addChild(closeButton);
    _focus->addItem(closeButton);
    _focus->focus(_focus->getItems().front().get());
    close->setSwallowsTouches(true);
    close->setPosition(c + engine::Vec2{378, 231});
    addChild(close, kCloseZOrder);

    if (LayerFunctionBallPanel* balls = LayerFunctionBallPanel::create(2)) {
        addChild(balls, kBallPanelZOrder);
    }
    setTouchEnabled(true);
    setCoversPointer(true);
    setKeypadEnabled(true);
    return true;
}

void ShopLayer::addPriceColumn(std::size_t firstIndex, const engine::Vec2& position)
{
    orvgames::ORVMenu* column = orvgames::ORVMenu::create();
    const auto sold = powerups::inPanelOrder();
    for (std::size_t i = firstIndex; i < firstIndex + 4 && i < sold.size(); ++i) {
        const std::string coin = "shop/buttoncoin" + std::to_string(sold[i]->price);
        engine::MenuItemSprite* button = screenkit::frameButton(
            coin + ".png", coin + "pressed.png", [this](engine::Ref* sender) { onMenuBuyPressed(sender); });
        button->setTag(kPriceTagBase + sold[i]->panelOrder);
        column->addChild(button);
        _focus->addItem(button);
    }
    column->alignItemsVerticallyWithPadding(kColumnPadding);
    column->setPosition(position);
    addChild(column, kColumnZOrder);
}

void ShopLayer::onEnter()
{
    ORVBaseLayer::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, &ShopLayer::onCoinChanged,
                                                           screenkit::kStockChangedNotification);
}

void ShopLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, screenkit::kStockChangedNotification);
    ORVBaseLayer::onExit();
}

bool ShopLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void ShopLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    if (event) {
        event->stopPropagation();
    }
    _focus->handleKeyPressed(key);
}

void ShopLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    if (event) {
        event->stopPropagation();
    }
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        onMenuClosePressed(nullptr);
    } else {
        _focus->handleKeyReleased(key);
    }
}

void ShopLayer::onMenuBuyPressed(engine::Ref* sender)
{
    screenkit::playClick();
    auto* button = static_cast<engine::Node*>(sender);
    const int tag = button->getTag();
    for (const powerups::PowerUp* sold : powerups::inPanelOrder()) {
        if (kPriceTagBase + sold->panelOrder != tag) {
            continue;
        }
        if (!orvgames::ORVIAPHelper::getInstance()->buyFunctionBall(sold->kind, sold->price)) {
            refuse(button);
            return;
        }
    }
    _goldCounter->setNumber(settings().getCurrentGold(false));
    engine::NotificationCenter::getInstance()->postNotification(screenkit::kStockChangedNotification);
}

void ShopLayer::refuse(engine::Node* button)
{
    // As a locked level card answers: a dead click and a shake, and no coin sound, since no
    // gold moved.
    orvgames::ORVAudioManager::getInstance()->playSound(kRefusalSound);
    if (!button->getActionByTag(kShakeTag)) {
        engine::Action* shake = ShakeAction::create(kShakeSeconds, kShakeStrength);
        shake->setTag(kShakeTag);
        button->runAction(shake);
    }
}

void ShopLayer::onCoinChanged(engine::Ref*)
{
    orvgames::ORVAudioManager::getInstance()->playSound("sound/addcoin.mp3");
    _goldCounter->setNumber(settings().getCurrentGold(false));
}

void ShopLayer::onMenuClosePressed(engine::Ref*)
{
    screenkit::playClick();
    removeFromParentAndCleanup(true);
}

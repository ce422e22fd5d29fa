#include "screens/ShopLayer.h"

#include <algorithm>
#include <string>

#include "Base/ORVAudioManager.h"
#include "Base/ORVMenu.h"
#include "Base/ORVNumber.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Label.h"
#include "engine/ui/FocusRing.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/BoardScreens.h"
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
constexpr int kDescriptionZOrder = 2;
constexpr int kNoteZOrder = 302;
constexpr int kNoteFadeTag = 7302;
constexpr float kNoteSeconds = 1.5f;
// Under each name the panel picture leaves a line: from this far left of the row's price button,
// this wide (the left column's and the right column's).
constexpr float kDescriptionLeft[2] = {-226.0f, -193.0f};
constexpr float kDescriptionRoom[2] = {154.0f, 121.0f};
constexpr float kDescriptionDrop = 12.0f;
constexpr float kDescriptionSize = 14.0f;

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
    // Beside the gold readout: what a refused purchase lacked.
    _refusalNote = screenkit::dialogLabel(kRefusalText, 24);
    _refusalNote->setTextColor({200, 30, 30, 255});
    _refusalNote->setAnchorPoint({0.0f, 0.5f});
    _refusalNote->setPosition(c + engine::Vec2{40, -245});
    _refusalNote->setVisible(false);
    addChild(_refusalNote, kNoteZOrder);

    orvgames::ORVMenu* close = orvgames::ORVMenu::create();
    engine::MenuItem* closeButton = screenkit::frameButton("shop/buttonclose.png", "shop/buttonclosepressed.png",
                                                           [this](engine::Ref* sender) { onMenuClosePressed(sender); });
    closeButton->setName(BoardScreens::kCloseButtonName);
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
        button->setName(std::string(BoardScreens::kPriceButtonPrefix) + sold[i]->stem);
        column->addChild(button);
        _focus->addItem(button);
    }
    column->alignItemsVerticallyWithPadding(kColumnPadding);
    column->setPosition(position);
    addChild(column, kColumnZOrder);

    const std::size_t side = firstIndex == 0 ? 0 : 1;
    std::size_t row = firstIndex;
    for (const auto& button : column->getChildren()) {
        engine::Label* text =
            screenkit::dialogLabel(sold[row++]->description, kDescriptionSize, screenkit::kDialogTextFont);
        text->setAnchorPoint({0.0f, 0.5f});
        text->setScale(std::min(1.0f, kDescriptionRoom[side] / text->getContentSize().width));
        text->setPosition(position + button->getPosition() + engine::Vec2{kDescriptionLeft[side], -kDescriptionDrop});
        addChild(text, kDescriptionZOrder);
    }
}

void ShopLayer::onEnter()
{
    ORVBaseLayer::onEnter();
    // Paired with onExit, so the centre does not call a layer that has left the tree.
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
    // A call without an event still works the keys; there is just nothing to stop.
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
    // Back closes on release, and that release is kept from the ring; its press does reach the
    // ring.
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
    // gold moved; the gold readout shakes too and says what was missing.
    orvgames::ORVAudioManager::getInstance()->playSound(kRefusalSound);
    for (engine::Node* shaken : {button, static_cast<engine::Node*>(_goldCounter)}) {
        if (!shaken->getActionByTag(kShakeTag)) {
            engine::Action* shake = ShakeAction::create(kShakeSeconds, kShakeStrength);
            shake->setTag(kShakeTag);
            shaken->runAction(shake);
        }
    }
    _refusalNote->stopActionByTag(kNoteFadeTag);
    _refusalNote->setVisible(true);
    _refusalNote->setOpacity(255);
    engine::Action* fade = engine::Sequence::create(engine::DelayTime::create(kNoteSeconds),
                                                    engine::FadeOut::create(0.3f), engine::Hide::create());
    fade->setTag(kNoteFadeTag);
    _refusalNote->runAction(fade);
}

void ShopLayer::onCoinChanged(engine::Ref*)
{
    orvgames::ORVAudioManager::getInstance()->playSound("sound/addcoin.mp3");
    _goldCounter->setNumber(settings().getCurrentGold(false));
}

void ShopLayer::onMenuClosePressed(engine::Ref*)
{
    screenkit::playClick();
    // Last, as this can free the layer; onExit drops the observer on the way out.
    removeFromParentAndCleanup(true);
}

#include "gameplay/hud/LayerFunctionBallPanel.h"

#include <vector>

#include "Base/ORVAudioManager.h"
#include "Base/ORVNumber.h"
#include "Data/ORVIAPHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/powerups/PowerUps.h"

namespace {

constexpr const char* kClickSound = "sound/click.mp3";
constexpr const char* kStockChanged = "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED";
constexpr int kMenuZOrder = 3;
constexpr int kCountZOrder = 300;
constexpr float kItemSpacing = 18.0f;

int stockOf(int type)
{
    return orvgames::ORVIAPHelper::getInstance()->getFunctionBallNum(type);
}

}  // namespace

LayerFunctionBallPanel* LayerFunctionBallPanel::create(int mode)
{
    auto* panel = new LayerFunctionBallPanel();
    panel->_layoutMode = mode;
    if (panel->init()) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool LayerFunctionBallPanel::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    reloadFunctionBallNumber(nullptr);
    return true;
}

void LayerFunctionBallPanel::onEnter()
{
    ORVBaseLayer::onEnter();
    // Only the board's own panel shows where gift boxes go, not the one inside a shop.
    _tellsPositions = dynamic_cast<FunctionBallPanelHost*>(getParent()) != nullptr;
    if (_tellsPositions) {
        LevelManager::functionBallPosition = [this](BallType type) { return getFunctionBallPosition(type); };
    }
    engine::NotificationCenter::getInstance()->addObserver(this, &LayerFunctionBallPanel::reloadFunctionBallNumber,
                                                           kStockChanged);
}

void LayerFunctionBallPanel::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kStockChanged);
    if (_tellsPositions) {
        LevelManager::functionBallPosition = nullptr;
        _tellsPositions = false;
    }
    ORVBaseLayer::onExit();
}

void LayerFunctionBallPanel::reloadFunctionBallNumber(engine::Ref*)
{
    removeAllChildren();
    std::vector<engine::MenuItem*> buttons;
    for (const powerups::PowerUp* ball : powerups::inPanelOrder()) {
        if (stockOf(ball->kind) > 0) {
            engine::MenuItemSprite* button = engine::MenuItemSprite::create(
                engine::Sprite::createWithSpriteFrameNameOrEmpty(powerups::colourlessPicture(*ball)), nullptr,
                [this](engine::Ref* sender) { onFunctionBallClicked(sender); });
            button->setTag(ball->kind);
            buttons.push_back(button);
        }
    }
    _ballMenu = engine::Menu::createWithArray(buttons);
    addChild(_ballMenu, kMenuZOrder);

    for (const powerups::PowerUp* ball : powerups::inPanelOrder()) {
        const int stock = stockOf(ball->kind);
        if (stock <= 0) {
            continue;
        }
        orvgames::ORVNumber* count = orvgames::ORVNumber::create(stock, 16, "number/default/%d.png", true);
        count->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        count->setTag(ball->kind);
        count->setScale(0.8f);
        addChild(count, kCountZOrder);
    }
    layoutScreen();
}

void LayerFunctionBallPanel::layoutScreen()
{
    if (!_ballMenu) {
        return;
    }
    placeMenu();
    for (const auto& child : getChildren()) {
        if (child.get() != _ballMenu) {
            child->setPosition(getFunctionBallPosition(child->getTag()) + engine::Vec2{5, -35});
        }
    }
}

void LayerFunctionBallPanel::placeMenu()
{
    const engine::Vec2& o = _visibleOrigin;
    const engine::Size& size = _visibleSize;
    switch (_layoutMode) {
        case 1:
            _ballMenu->alignItemsHorizontallyWithPadding(kItemSpacing);
            _ballMenu->setPosition(o.x + size.width / 2, o.y + size.height - 40);
            break;
        case 2:
            _ballMenu->alignItemsVerticallyWithPadding(kItemSpacing);
            _ballMenu->setPosition(o.x + size.width - 40, o.y + size.height / 2 - 30);
            break;
        case 3:
            _ballMenu->alignItemsHorizontallyWithPadding(kItemSpacing);
            _ballMenu->setPosition(o.x + size.width / 2, o.y + 35);
            break;
        case 4:
            _ballMenu->alignItemsVerticallyWithPadding(kItemSpacing);
            _ballMenu->setPosition(o.x + 35, o.y + size.height / 2 - 30);
            break;
        default:
            break;
    }
}

engine::Vec2 LayerFunctionBallPanel::getFunctionBallPosition(int type) const
{
    if (!_ballMenu) {
        return engine::Vec2::ZERO;
    }
    for (const auto& child : _ballMenu->getChildren()) {
        if (child->getTag() == type) {
            return _ballMenu->convertToWorldSpace(child->getPosition());
        }
    }
    return engine::Vec2::ZERO;
}

void LayerFunctionBallPanel::onFunctionBallClicked(engine::Ref* sender)
{
    orvgames::ORVAudioManager::getInstance()->playSound(kClickSound);
    auto* game = dynamic_cast<FunctionBallPanelHost*>(getParent());
    if (!game) {
        return;
    }
    const int type = static_cast<engine::Node*>(sender)->getTag();
    // The ball taken and the one it replaces go back to the stock together.
    const engine::UserDefault::Transaction swap;
    if (orvgames::ORVIAPHelper::getInstance()->useFunctionBall(type)) {
        LevelManager* manager = LevelManager::existingLevelManager();
        onChangeShooterBallType(manager && manager->shooter ? manager->shooter->currentBall : nullptr);
        if (manager) {
            manager->reloadShooterWith(static_cast<BallType>(type));
        }
    } else {
        game->openShopFromPanel();
    }
    reloadFunctionBallNumber(nullptr);
}

void LayerFunctionBallPanel::onChangeShooterBallType(Ball* ball)
{
    if (Ball::isFunctionBall(ball)) {
        orvgames::ORVIAPHelper::getInstance()->addFunctionBallNum(ball->functionType, 1);
    }
}

// How function balls come into play: a chain ball turned into one, a gift box dropped onto the
// board and collected into the stock, and a ball loaded from the stock into the launcher.
#include "gameplay/board/BoardRandom.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/LevelManager.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/Shooter.h"

#include "Data/ORVIAPHelper.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdio>

namespace {

const char* const kAmountChanged = "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED";
constexpr float kBoxFall = 1.0f;
constexpr float kBoxStay = 14.0f;
constexpr float kBoxFade = 0.5f;

// Gone after its stay on the board, unless collected first.
engine::FiniteTimeAction* boxLifetime()
{
    return engine::Sequence::create(engine::DelayTime::create(kBoxStay), engine::FadeOut::create(kBoxFade),
                                    engine::CallFuncN::create([](engine::Node* node) {
                                        if (LevelManager* manager = LevelManager::existingLevelManager()) {
                                            manager->removeFunctionBallCallback(node);
                                        } else {
                                            node->removeFromParentAndCleanup(true);
                                        }
                                    }));
}

}  // namespace

std::function<engine::Vec2(BallType)> LevelManager::functionBallPosition;

engine::Vec2 LevelManager::getFunctionBallPosition(BallType type)
{
    return functionBallPosition ? functionBallPosition(type) : engine::Vec2{0.0f, 0.0f};
}

void LevelManager::generateFunctionBall(BallType type)
{
    playSound("sound/prop.mp3");
    if (!chain || !chain->head) {
        return;
    }
    const int length = chain->GetLength();
    const int skip = static_cast<int>(boardRandom().unit() * static_cast<float>(length - 1));
    MyNode* node = chain->first();
    for (int i = 0; i < skip && node; ++i) {
        node = node->next;
    }
    if (node) {
        node->ball->resetBallType(type);
    }
}

void LevelManager::dropFunctionBall(BallType type, const engine::Vec2& target)
{
    engine::Node* boardNode = scene().boardNode();
    if (!boardNode) {
        return;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 start{origin.x + size.width * 0.5f, origin.y + size.height + 200.0f};

    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameNameOrEmpty("dropfunctionball.png");
    glow->setScale(1.5f);
    glow->setCascadeOpacityEnabled(true);
    glow->setPosition(start);
    boardNode->addChild(glow, board::kGiftGlowZOrder, GiftGlowTag);

    auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameNameOrEmpty("giftbox.png"),
                                                engine::Sprite::createWithSpriteFrameNameOrEmpty("giftbox.png"),
                                                [](engine::Ref* sender) {
                                                    if (LevelManager* manager = LevelManager::existingLevelManager()) {
                                                        manager->onDropFunctionBallClicked(sender);
                                                    }
                                                });
    item->setTag(type);
    engine::Menu* box = engine::Menu::create(item);
    box->setCascadeOpacityEnabled(true);
    box->setPosition(start);
    // The collect handler finds this box's own glow even when an older box is still fading.
    box->setUserObject(glow);
    boardNode->addChild(box, board::kGiftBoxZOrder, GiftBoxTag);

    for (engine::Node* node : {static_cast<engine::Node*>(glow), static_cast<engine::Node*>(box)}) {
        node->runAction(engine::MoveTo::create(kBoxFall, target));
        node->runAction(boxLifetime());
    }
    glow->runAction(engine::RotateBy::create(28.0f, 2520.0f));
    box->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.1f), engine::MoveTo::create(0.08f, {target.x - 3.0f, target.y}),
        engine::MoveTo::create(0.08f, {target.x + 3.0f, target.y}),
        engine::MoveTo::create(0.08f, {target.x - 3.0f, target.y}),
        engine::MoveTo::create(0.08f, {target.x + 3.0f, target.y}))));
    playSound("sound/dropbox.mp3");
}

void LevelManager::onDropFunctionBallClicked(engine::Ref* sender)
{
    playSound("sound/collectdropbox.mp3");
    engine::Node* boardNode = scene().boardNode();
    if (!boardNode) {
        return;
    }
    auto* item = dynamic_cast<engine::Node*>(sender);
    engine::Node* box = item && item->getParent() ? item->getParent() : boardNode->getChildByTag(GiftBoxTag);
    if (!box || box->getChildren().empty()) {
        return;
    }
    // The menu is inside its own touch handling; it goes at the end of the frame.
    box->retain();
    box->autorelease();
    auto* glow = dynamic_cast<engine::Node*>(box->getUserObject());
    if (!glow) {
        glow = boardNode->getChildByTag(GiftGlowTag);
    }
    const engine::Vec2 at = box->getPosition();
    const auto type = static_cast<BallType>(box->getChildren().front()->getTag());
    box->removeFromParentAndCleanup(true);
    if (glow && glow->getParent()) {
        glow->removeFromParentAndCleanup(true);
    }

    orvgames::ORVIAPHelper::getInstance()->addFunctionBallNum(type, 1);
    engine::NotificationCenter::getInstance()->postNotification(kAmountChanged);
    scene().displayHaloBlue(getFunctionBallPosition(type));

    engine::Sprite* opening = engine::Sprite::createWithSpriteFrameNameOrEmpty("giftboxopen1.png");
    opening->setPosition(at);
    boardNode->addChild(opening, board::kPopupZOrder);
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(0.05f);
    animation->setRestoreOriginalFrame(true);
    char name[32];
    for (int i = 1; i <= 5; ++i) {
        std::snprintf(name, sizeof name, "giftboxopen%d.png", i);
        animation->addSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    opening->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}

void LevelManager::removeFunctionBallCallback(engine::Ref* ref)
{
    if (auto* node = dynamic_cast<engine::Node*>(ref); node && node->getParent()) {
        node->removeFromParentAndCleanup(true);
    }
}

bool LevelManager::loadFunctionBallFromInventory(BallType type)
{
    auto* stock = orvgames::ORVIAPHelper::getInstance();
    // The ball taken and the one it replaces are stored together.
    const engine::UserDefault::Transaction swap;
    if (!stock->useFunctionBall(type)) {
        return false;
    }
    Ball* loaded = shooter ? shooter->currentBall : nullptr;
    if (!loaded) {
        // Nothing to load it into: the ball stays in the stock.
        stock->addFunctionBallNum(type, 1);
        return true;
    }
    if (Ball::isFunctionBall(loaded)) {
        // The ball it replaces goes back into the stock.
        stock->addFunctionBallNum(loaded->functionType, 1);
    }
    reloadShooterWith(type);
    return true;
}

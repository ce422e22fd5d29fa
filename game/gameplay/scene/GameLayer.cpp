#include "gameplay/scene/GameLayer.h"

#include "gameplay/GameShape.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/players/ControllerPlay.h"
#include "gameplay/players/KeyboardPlay.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/scene/BoardScreens.h"
#include "gameplay/scene/EffectLayer.h"

#include "Base/ORVAudioManager.h"
#include "Base/ORVNumber.h"
#include "Data/ORVUserDefaultManager.h"
#include "Data/ORVUtility.h"
#include "Promotion/ORVBridge.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

namespace {

constexpr const char* kClickSound = "sound/click.mp3";
constexpr const char* kStockChanged = "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED";

// What drifts over the board of a theme.
enum class Weather { kSparks, kLeaves, kBubbles, kSnow, kNone };

Weather weatherOfTheme(int theme)
{
    static constexpr Weather kByTheme[] = {Weather::kSparks, Weather::kLeaves, Weather::kBubbles, Weather::kSparks,
                                           Weather::kLeaves, Weather::kSparks, Weather::kLeaves,  Weather::kBubbles,
                                           Weather::kLeaves, Weather::kSnow,   Weather::kSparks};
    const std::size_t index = static_cast<std::size_t>(theme - 1);
    return theme >= 1 && index < std::size(kByTheme) ? kByTheme[index] : Weather::kNone;
}

// The hole's warning mask turns a quarter every half second while it shows.
engine::RepeatForever* spinForever()
{
    return engine::RepeatForever::create(engine::RotateBy::create(0.5f, 90.0f));
}

using board::kBackgroundZOrder;
using board::kDecorationZOrder;
using board::kEffectLayerZOrder;
using board::kExplosionParticlesZOrder;
using board::kFlashZOrder;
using board::kHudZOrder;
using board::kPanelZOrder;
using board::kPauseMenuZOrder;
using board::kPopupZOrder;
using board::kShopAbovePauseZOrder;
using board::kUnderlayZOrder;

constexpr int kExplosionCell = 64;
constexpr int kExplosionCells = 16;
constexpr float kExplosionFrameSeconds = 0.0375f;

// Levels whose panel stands at the left edge (mode 4); all others stand at the right (mode 2).
constexpr std::array<int, 25> kLeftPanelLevels = {3,  4,  5,  7,  9,  11, 13, 19, 21, 25, 26, 27, 29,
                                                  31, 33, 36, 37, 46, 55, 59, 64, 65, 71, 74, 75};

orvgames::ORVAudioManager& audio()
{
    return *orvgames::ORVAudioManager::getInstance();
}
orvgames::ORVUserDefaultManager& store()
{
    return *orvgames::ORVUserDefaultManager::getInstance();
}

std::string format(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

LevelManager* levelManager()
{
    return LevelManager::existingLevelManager();
}

engine::Node* createShop()
{
    BoardScreens* screens = BoardScreens::current();
    return screens ? screens->createShop() : nullptr;
}

engine::Scene* createResultScene(bool won)
{
    BoardScreens* screens = BoardScreens::current();
    return screens ? screens->createResultScene(won) : nullptr;
}

}  // namespace

engine::Scene* GameLayer::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (GameLayer* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

GameLayer* GameLayer::create()
{
    return engine::createWithInit<GameLayer>();
}

GameLayer* GameLayer::createBoard()
{
    auto* layer = new GameLayer();
    layer->boardOnly = true;
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GameLayer::~GameLayer() = default;

int GameLayer::functionBallPanelMode(int level)
{
    for (int left : kLeftPanelLevels) {
        if (left == level) {
            return 4;
        }
    }
    return 2;
}

std::string GameLayer::backgroundName(int level)
{
    return format(level <= 80 ? "bg/bglv%d.jpg" : "bg/bglv%d.png", level);
}

std::string GameLayer::underlayName(int level)
{
    if (level >= 81 && level <= 90) {
        return "bg/bglv81-90.jpg";
    }
    if (level >= 91 && level <= 100) {
        return "bg/bglv91-100.jpg";
    }
    if (level >= 101 && level <= 110) {
        return "bg/bglv101-110.jpg";
    }
    return "";
}

bool GameLayer::pauseButtonAtLeft(int level)
{
    return level == 3 || level == 5 || level == 7;
}

bool GameLayer::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    if (boardOnly) {
        return true;
    }
    LevelManager* manager = LevelManager::sharedLevelManager();
    const int level = manager->currentLevel;

    buildBackground(level);
    for (int i = 1; i <= manager->levelCount; ++i) {
        // Other levels' backgrounds go; the current one stays cached in its ".jpg" form.
        const std::string key = format(i == level || i > 80 ? "bg/bglv%d.png" : "bg/bglv%d.jpg", i);
        engine::TextureCache::getInstance()->removeTextureForKey(key);
        engine::log("GameLayer: texture %s removed from the cache", key.c_str());
    }
    buildHud(level);

    manager->attachScene(this);
    manager->initLevel();

    const EffectType effect = level <= 5 ? kEffectTypeFog : level <= 10 ? kEffectTypeRain : kEffectTypeLiquid;
    effectLayer = EffectLayer::create(effect);
    effectLayer->setAnchorPoint(engine::Vec2::ZERO);
    effectLayer->setPosition(engine::Vec2::ZERO);
    addChild(effectLayer, kEffectLayerZOrder);

    score = 0;
    store().setCurrentScore(0);
    gold = store().getCurrentGold(false);

    hudNode = engine::Node::create();
    hudNode->addChild(orvgames::ORVNumber::create(level, 20, "number%d.png", true), kHudZOrder, kLevelCounterTag);
    hudNode->addChild(orvgames::ORVNumber::create(0, 20, "number%d.png", true), kHudZOrder, ScoreCounterTag);
    hudNode->addChild(orvgames::ORVNumber::create(gold, 20, "number%d.png", true), kPanelZOrder, GoldCounterTag);
    hudNode->setPosition(engine::Vec2::ZERO);
    addChild(hudNode, kHudZOrder);
    layoutHud();

    scheduleUpdate();
    initExplosionStuff();
    buildPauseButton(level);

    functionBallPanel = LayerFunctionBallPanel::create(functionBallPanelMode(level));
    addChild(functionBallPanel, kPanelZOrder);
    addChild(ControllerPlay::create(), kPanelZOrder);
    keyboardPlay = KeyboardPlay::create();
    addChild(keyboardPlay, kPanelZOrder);

    setKeypadEnabled(true);
    setMouseEnabled(true);
    setTouchEnabled(true);
    // A touch the board claims is the launcher's; others below it may still hear the rest.
    setSwallowsTouches(false);
    addDecorationParticles(level);
    return true;
}

void GameLayer::buildBackground(int level)
{
    // The picture shows the track, so it stays at the design area's centre; mirrored copies
    // fill whatever the window shows beyond it.
    BoardScreens* screens = BoardScreens::current();
    if (!screens) {
        return;
    }
    const engine::Vec2 centre = getVisibleCenter();
    const std::string underlay = underlayName(level);
    const std::string background = backgroundName(level);
    // The two pictures are decoded side by side, each taken as its backdrop is made.
    engine::TextureCache::getInstance()->decodeInBackground(
        underlay.empty() ? std::vector<std::string>{background} : std::vector<std::string>{underlay, background});
    // Both stand still: the background over its underlay is made once into one opaque picture,
    // so the board fills each pixel once a frame instead of twice where the underlay shows.
    const std::string stacked =
        underlay.empty() ? "" : engine::TextureCache::getInstance()->addStackedImage(underlay, background);
    if (!underlay.empty() && stacked.empty()) {
        if (engine::Node* backdrop = screens->createBackdrop(underlay)) {
            backdrop->setName(underlay);
            backdrop->setPosition(centre);
            addChild(backdrop, kUnderlayZOrder);
        }
    }
    if (engine::Node* backdrop = screens->createBackdrop(stacked.empty() ? background : stacked)) {
        backdrop->setName(background);
        backdrop->setPosition(centre);
        addChild(backdrop, kBackgroundZOrder);
    }
}

void GameLayer::buildHud(int)
{
    addChild(engine::Sprite::createWithSpriteFrameNameOrEmpty("scorebg.png"), kHudZOrder, kScoreBarTag);
    for (const char* name : {"lv.png", "scores.png", "jinbg.png"}) {
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameNameOrEmpty(name);
        plate->setName(name);
        addChild(plate, kHudZOrder);
    }
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameNameOrEmpty("coin/1.png");
    icon->setScale(0.6f);
    addChild(icon, kHudZOrder, GoldIconTag);
    layoutHud();
}

void GameLayer::layoutHud()
{
    // The bar hangs from the top edge of whatever the window shows.
    const float cx = _visibleOrigin.x + _visibleSize.width / 2;
    const float top = _visibleOrigin.y + _visibleSize.height;
    if (engine::Node* bar = getChildByTag(kScoreBarTag)) {
        bar->setPosition(cx, top - bar->getContentSize().height / 2);
    }
    struct Plate {
        const char* name;
        float x;
        int counterTag;
        float counterDx;
    };
    const Plate plates[] = {{"lv.png", cx - 240, kLevelCounterTag, 35},
                            {"scores.png", cx - 40, ScoreCounterTag, 65},
                            {"jinbg.png", cx + 200, GoldCounterTag, 25}};
    for (const Plate& plate : plates) {
        engine::Node* sprite = getChildByName(plate.name);
        if (!sprite) {
            continue;
        }
        sprite->setPosition(plate.x, top - sprite->getContentSize().height / 2 - 8);
        if (engine::Node* counter = hudNode ? hudNode->getChildByTag(plate.counterTag) : nullptr) {
            counter->setPosition(sprite->getPositionX() + plate.counterDx, sprite->getPositionY() - 16);
        }
    }
    if (engine::Node* icon = getChildByTag(GoldIconTag); icon && getChildByName("jinbg.png")) {
        icon->setPosition(cx + 190, getChildByName("jinbg.png")->getPositionY());
    }
}

void GameLayer::buildPauseButton(int level)
{
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameNameOrEmpty("pausebtn1.png"),
                                       engine::Sprite::createWithSpriteFrameNameOrEmpty("pausebtn2.png"),
                                       [this](engine::Ref* sender) { onPausePressed(sender); });
    engine::Menu* menu = engine::Menu::create(button);
    menu->alignItemsHorizontallyWithPadding(10);
    menu->setAnchorPoint(engine::Vec2::ZERO);
    addChild(menu, kPauseMenuZOrder, kPauseMenuTag);
    pauseMenu = menu;
    pauseButtonLeft = pauseButtonAtLeft(level);
    layoutPauseButton();
}

void GameLayer::layoutPauseButton()
{
    if (!pauseMenu || pauseMenu->getChildren().empty()) {
        return;
    }
    // In a top corner of whatever the window shows.
    const engine::Size size = pauseMenu->getChildren().front()->getContentSize();
    const float y = _visibleOrigin.y + _visibleSize.height - size.height / 2 - 15;
    const float x = pauseButtonLeft ? _visibleOrigin.x + size.width / 2 + 15
                                    : _visibleOrigin.x + _visibleSize.width - size.width / 2 - 15;
    pauseMenu->setPosition(x, y);
}

void GameLayer::layoutScreen()
{
    if (boardOnly) {
        return;
    }
    layoutHud();
    layoutPauseButton();
}

void GameLayer::addDecorationParticles(int level)
{
    struct Emitter {
        const char* plist;
        engine::Vec2 position;
        int zOrder;
    };
    std::vector<Emitter> emitters;
    const int theme = shape::themeOfLevel(level);
    switch (weatherOfTheme(theme)) {
        case Weather::kSparks:
            for (int i = 0; i < 5; ++i) {
                // Theme 4 raises one of them over the whole board.
                const bool raised = theme == 4 && i == 1;
                emitters.push_back(
                    {"par/effect_1.plist", {256.0f * static_cast<float>(i), 800.0f}, raised ? 999 : kDecorationZOrder});
            }
            break;
        case Weather::kLeaves:
            emitters.push_back({"par/shuye.plist", {640.0f, 800.0f}, kDecorationZOrder});
            break;
        case Weather::kBubbles:
            for (float x : {256.0f, 640.0f, 896.0f}) {
                emitters.push_back({"par/bubble.plist", {x, -40.0f}, kDecorationZOrder});
            }
            break;
        case Weather::kSnow:
            emitters.push_back({"par/xiaxue.plist", {640.0f, 800.0f}, kDecorationZOrder});
            break;
        case Weather::kNone:
            break;
    }
    for (const Emitter& emitter : emitters) {
        if (engine::ParticleSystem* particles = engine::ParticleSystem::create(emitter.plist)) {
            particles->setPosition(emitter.position);
            addChild(particles, emitter.zOrder);
        }
    }
}

void GameLayer::onEnter()
{
    ORVBaseLayer::onEnter();
    audio().playBGSound(board::kLevelMusic, true);
    engine::NotificationCenter::getInstance()->addObserver(this, &GameLayer::onCoinChanged, kStockChanged);
}

void GameLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kStockChanged);
    if (!boardOnly) {
        ReplayDeck::instance().levelLeft();
        LevelManager::purgeLevelManager();
    }
    ORVBaseLayer::onExit();
    engine::log("GameLayer::onExit called");
}

void GameLayer::update(float)
{
    const LevelManager* manager = levelManager();
    if (!manager) {
        return;
    }
    if (manager->gameState == kGameStateGameOver) {
        unscheduleUpdate();
        gameOver();
    } else if (manager->gameState == kGameStateLevelFinished) {
        unscheduleUpdate();
        levelFinished();
    }
}

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    LevelManager* manager = levelManager();
    if (!manager || !manager->shooter) {
        return false;
    }
    Shooter* shooter = manager->shooter;
    const engine::Vec2 at = touch->getLocation();
    engine::log("TOUCH POINT(%f,%f)", at.x, at.y);
    if (isInSwapSquare(at)) {
        shooter->swapBall();
        return false;
    }
    const engine::Vec2 p = shooter->getPosition();
    shooter->setRotation(Shooter::rotationTowards(at.x - p.x, at.y - p.y));
    shooter->update(0.0f);
    shooter->shoot();
    return true;
}

bool GameLayer::isInSwapSquare(const engine::Vec2& at) const
{
    const LevelManager* manager = levelManager();
    if (!manager || !manager->shooter) {
        return false;
    }
    const engine::Vec2 p = manager->shooter->getPosition();
    return at.x >= p.x - kSwapReach && at.x <= p.x + kSwapReach && at.y >= p.y - kSwapReach && at.y <= p.y + kSwapReach;
}

void GameLayer::onTouchMoved(engine::Touch*, engine::Event*) {}
void GameLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
void GameLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}

void GameLayer::onMouseMove(engine::EventMouse* event)
{
    // A pointer over a button (the pause button, the panel) or an overlay is not aiming.
    LevelManager* manager = levelManager();
    if (event->isPointerTaken() || !manager || !manager->shooter || !manager->acceptsShots()) {
        return;
    }
    const engine::Vec2& at = event->getLocation();
    if (isInSwapSquare(at)) {
        return;
    }
    const engine::Vec2 p = manager->shooter->getPosition();
    manager->shooter->turnTo(Shooter::rotationTowards(at.x - p.x, at.y - p.y));
}

namespace {

// Keys that play the board come from the keyboard; the controller plays it by itself.
bool fromKeyboard(const engine::Event* event)
{
    const auto* key = dynamic_cast<const engine::EventKeyboard*>(event);
    return key && key->getSource() == engine::EventKeyboard::Source::KEYBOARD;
}

}  // namespace

void GameLayer::onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event)
{
    engine::log("onKeyPressed! code=%d", static_cast<int>(keyCode));
    // The desktop's pause key acts on press, as a player expects of a pause key.
    if (keyCode == engine::EventKeyboard::KeyCode::KEY_P) {
        togglePause();
    } else if (keyboardPlay && fromKeyboard(event)) {
        keyboardPlay->keyPressed(keyCode);
    }
}

void GameLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event)
{
    engine::log("onKeyReleased! code=%d", static_cast<int>(keyCode));
    if (keyboardPlay && fromKeyboard(event)) {
        keyboardPlay->keyReleased(keyCode);
    }
    if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK) {
        engine::log("GameLayer::onKeyReleased Keyback called");
        togglePause();
    } else if (keyCode == engine::EventKeyboard::KeyCode::KEY_MENU) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleScale, 0, 10, 0.5f, 0);
    }
}

void GameLayer::onMouseDown(engine::EventMouse*)
{
    LevelManager* manager = levelManager();
    if (manager && manager->shooter && manager->gameState == kGameStatePlaying) {
        manager->shooter->swapBall();
    }
}

void GameLayer::togglePause()
{
    LevelManager* manager = levelManager();
    if (!manager) {
        return;
    }
    if (manager->gameState == kGameStatePaused) {
        if (pauseOverlay && pauseOverlay->getParent() == this) {
            removeChild(pauseOverlay.get(), true);
        }
        removeChildByTag(PauseShadeTag, true);
        manager->resumeGame();
    } else {
        showPauseOverlay();
    }
}

void GameLayer::onPausePressed(engine::Ref*)
{
    audio().playSound(kClickSound);
    const LevelManager* manager = levelManager();
    if (!manager || manager->gameState == kGameStatePaused) {
        return;
    }
    showPauseOverlay();
}

void GameLayer::showPauseOverlay()
{
    LevelManager* manager = levelManager();
    if (!manager) {
        return;
    }
    if (!pauseOverlay) {
        if (BoardScreens* screens = BoardScreens::current()) {
            pauseOverlay = screens->createPauseOverlay();
        }
    }
    if (orvgames::ORVUtility::randomNumber(1, 100) > 80 && manager->currentLevel > 5) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleRandom, 0, 5, 0.5f, 0.5f);
    }
    addChild(engine::LayerColor::create({0, 0, 0, 150}), kHudZOrder, PauseShadeTag);
    if (pauseOverlay) {
        pauseOverlay->setScale(1.5f);
        pauseOverlay->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
        if (pauseOverlay->getParent() != this) {
            addChild(pauseOverlay.get(), kPopupZOrder);
        }
    }
    manager->pauseGame();
}

void GameLayer::setBoardPaused(bool paused)
{
    const std::function<void(engine::Node*)> apply = [&apply, paused](engine::Node* node) {
        if (paused) {
            node->pause();
        } else {
            node->resume();
        }
        for (const auto& child : node->getChildren()) {
            apply(child.get());
        }
    };
    for (const auto& child : getChildren()) {
        if (child->getLocalZOrder() <= kHudZOrder) {
            apply(child.get());
        }
    }
}

void GameLayer::onShopPressed(engine::Ref*)
{
    if (engine::Node* shop = createShop()) {
        addChild(shop, kShopAbovePauseZOrder);
    }
}

void GameLayer::onSettingPressed(engine::Ref*)
{
    audio().playSound(kClickSound);
    LevelManager* manager = levelManager();
    if (!manager || manager->gameState == kGameStatePaused) {
        return;
    }
    // Without a shop to close again the level would stay paused.
    if (engine::Node* shop = createShop()) {
        addChild(shop, kPopupZOrder);
        manager->pauseGame();
    }
}

void GameLayer::addScore(int points)
{
    score += points;
    if (auto* counter =
            hudNode ? dynamic_cast<orvgames::ORVNumber*>(hudNode->getChildByTag(ScoreCounterTag)) : nullptr) {
        counter->setNumberWithAnimation(score);
    }
    store().setCurrentScore(score);
}

void GameLayer::addGold(int amount)
{
    gold += amount;
    store().addCurrentGold(amount);

    engine::Node* icon = getChildByTag(GoldIconTag);
    const engine::Vec2 target =
        (icon ? icon->getPosition() : getVisibleCenter()) + (hudNode ? hudNode->getPosition() : engine::Vec2::ZERO);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameNameOrEmpty("coin/1.png");
    coin->setPosition(getVisibleCenter());
    addChild(coin, kPopupZOrder);
    coin->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, target),
                                             engine::CallFuncN::create([this](engine::Node* node) {
                                                 spriteActionCallback(node);
                                                 onCoinChanged(nullptr);
                                             })));
    playCoinSpin();
}

void GameLayer::playCoinSpin()
{
    auto* icon = dynamic_cast<engine::Sprite*>(getChildByTag(GoldIconTag));
    if (!icon) {
        return;
    }
    engine::Animation* spin = engine::Animation::create();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= 9; ++i) {
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(format("coin/%d.png", i > 8 ? 1 : i))) {
            spin->addSpriteFrame(frame);
        }
    }
    if (spin->getFrames().empty()) {
        return;
    }
    spin->setDelayPerUnit(0.1f);
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::Repeat::create(engine::Animate::create(spin), 2)));
}

void GameLayer::onCoinChanged(engine::Ref*)
{
    engine::log("GameLayer::onCoinChanged called");
    audio().playSound("sound/getcoin.mp3");
    gold = store().getCurrentGold(false);
    if (auto* counter =
            hudNode ? dynamic_cast<orvgames::ORVNumber*>(hudNode->getChildByTag(GoldCounterTag)) : nullptr) {
        counter->setNumberWithAnimation(gold);
    }
}

void GameLayer::spriteActionCallback(engine::Node* sender)
{
    if (!sender) {
        return;
    }
    engine::log("getReferenceCount=%d", static_cast<int>(sender->getReferenceCount()));
    sender->removeFromParentAndCleanup(true);
}

void GameLayer::displayCombos(int)
{
    addScore(100);
    const engine::Vec2 centre = getVisibleCenter();
    auto removeWhenDone = engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); });

    engine::Sprite* flare = engine::Sprite::createWithSpriteFrameNameOrEmpty("combobonus.png");
    flare->setPosition(centre);
    addChild(flare, kPopupZOrder);
    flare->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 5.0f), engine::FadeOut::create(1.0f)), removeWhenDone));

    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameNameOrEmpty("combobonus.png");
    banner->setPosition(centre);
    banner->setCascadeOpacityEnabled(true);
    const std::array<const char*, 4> digits = {"number2/plus.png", "number2/1.png", "number2/0.png", "number2/0.png"};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrameNameOrEmpty(digits[i]);
        digit->setPosition(260.0f + 50.0f * static_cast<float>(i), -50.0f);
        banner->addChild(digit, 300);
    }
    addChild(banner, kPopupZOrder);
    banner->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 2.0f), engine::ScaleTo::create(0.2f, 0.6f),
        engine::Spawn::create(engine::MoveBy::create(1.0f, {0.0f, 200.0f}), engine::FadeOut::create(1.0f)),
        engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); })));
}

void GameLayer::displayExplodeWave(const engine::Vec2& position)
{
    engine::Sprite* wave = engine::Sprite::createWithSpriteFrameNameOrEmpty("explodewave.png");
    wave->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    wave->setPosition(position);
    addChild(wave, kPopupZOrder);
    wave->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 40.0f),
        engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); })));
}

void GameLayer::playSound(const char* path)
{
    audio().playSound(path);
}

void GameLayer::playMusic(const char* path)
{
    audio().playBGSound(path, true);
}

void GameLayer::stopMusic()
{
    audio().stopBGSound();
}

void GameLayer::pauseMusic()
{
    audio().pauseBGSound();
}

void GameLayer::resumeMusic()
{
    audio().resumeBGSound();
}

engine::Sprite* GameLayer::showDangerMask(const engine::Vec2& hole)
{
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameNameOrEmpty("cavemask.png");
    addChild(mask, board::kDangerZOrder);
    mask->setPosition(hole);
    mask->setOpacity(0);
    mask->setScale(0.1f);
    mask->runAction(engine::Spawn::create(engine::FadeIn::create(2.0f), engine::ScaleTo::create(2.0f, 2.0f)));
    mask->runAction(spinForever());
    return mask;
}

void GameLayer::hideDangerMask(engine::Sprite* mask)
{
    mask->stopAllActions();
    mask->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(1.0f), engine::ScaleTo::create(1.0f, 0.1f)),
        engine::RemoveSelf::create()));
    mask->runAction(spinForever());
}

void GameLayer::removeDangerMask(engine::Sprite* mask)
{
    if (mask && mask->getParent()) {
        mask->removeFromParentAndCleanup(true);
    }
}

void GameLayer::displayClearScore(int count, const engine::Vec2& position)
{
    engine::Node* popup = engine::Node::create();
    char name[40];
    popup->addChild(engine::Sprite::createWithSpriteFrameNameOrEmpty("number/default/plus.png"));
    auto digit = [&](int value, float x) {
        std::snprintf(name, sizeof name, "number/default/%d.png", value);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameNameOrEmpty(name);
        sprite->setPosition(x, 0.0f);
        popup->addChild(sprite);
    };
    if (count > 9) {
        digit(count / 10, 17.0f);
    }
    digit(count % 10, count < 10 ? 17.0f : 34.0f);
    digit(0, count < 10 ? 34.0f : 51.0f);
    popup->setPosition(position);
    popup->setCascadeOpacityEnabled(true);
    addChild(popup, board::kPopupZOrder);
    popup->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(1.5f, {0.0f, 50.0f}), engine::FadeOut::create(1.5f)),
        engine::RemoveSelf::create()));
}

void GameLayer::createLightning(const engine::Color3B& colour, float duration, float rotation)
{
    if (LevelManager* manager = levelManager(); manager && manager->shooter) {
        manager->shooter->createLightning(colour, duration, rotation);
    }
}

void GameLayer::displayHaloBlue(const engine::Vec2& position)
{
    engine::Sprite* halo = engine::Sprite::createWithSpriteFrameNameOrEmpty("haloblue.png");
    halo->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    halo->setPosition(position);
    halo->setScale(20.0f);
    addChild(halo, kPopupZOrder);
    halo->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); })));
}

void GameLayer::initExplosionStuff()
{
    explosionTexture = engine::TextureCache::getInstance()->addImage("ExplosionFrame.png");
    engine::ParticleSystem** systems[] = {&smokeParticles, &smallParticles, &smallParticles2};
    const char* files[] = {"Smoke.plist", "SmallParticle.plist", "SmallParticle2.plist"};
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystem* particles = engine::ParticleSystem::create(files[i]);
        if (!particles) {
            continue;
        }
        particles->setBlendAdditive(true);
        particles->stopSystem();
        addChild(particles, kExplosionParticlesZOrder);
        *systems[i] = particles;
    }
    explosionFlash = explosionTexture ? engine::Sprite::createWithTexture(explosionTexture.get(), {0, 0, 1, 1})
                                      : engine::Sprite::create();
    explosionFlash->setScale(3.0f);
    explosionFlash->setPosition(-1000.0f, -1000.0f);
    addChild(explosionFlash, kFlashZOrder);
}

void GameLayer::PlayExplosion(const engine::Vec2& position)
{
    if (!explosionFlash) {
        return;
    }
    for (engine::ParticleSystem* particles : {smokeParticles, smallParticles, smallParticles2}) {
        if (particles) {
            particles->setPosition(position);
        }
    }
    explosionFlash->setPosition(position);
    explosionFlash->setVisible(true);
    explosionFlash->setScale(3.0f + engine::lrand48Unit() * 3.0f);
    explosionFlash->setRotation(engine::lrand48Unit() * 360.0f);
    for (engine::ParticleSystem* particles : {smokeParticles, smallParticles, smallParticles2}) {
        if (particles) {
            particles->resetSystem();
        }
    }
    if (explosionTexture) {
        engine::Animation* burst = engine::Animation::create();
        for (int i = 0; i < kExplosionCells; ++i) {
            burst->addSpriteFrameWithTexture(
                explosionTexture.get(),
                {static_cast<float>((i % 4) * kExplosionCell), static_cast<float>((i / 4) * kExplosionCell),
                 static_cast<float>(kExplosionCell), static_cast<float>(kExplosionCell)});
        }
        burst->setDelayPerUnit(kExplosionFrameSeconds);
        burst->setRestoreOriginalFrame(true);
        explosionFlash->runAction(engine::Animate::create(burst));
    }
    audio().playSound("sound/explosion.wav");
    scheduleOnce([this](float) { PostExplosion(); }, kExplosionFrameSeconds * kExplosionCells, "PostExplosion");
    shakeScreen(10.0f);
}

void GameLayer::PostExplosion()
{
    if (explosionFlash) {
        explosionFlash->setVisible(false);
    }
}

void GameLayer::shakeScreen(float d)
{
    std::vector<engine::FiniteTimeAction*> moves;
    for (int i = 0; i < 5; ++i) {
        for (const engine::Vec2& to :
             {engine::Vec2{d, 0}, engine::Vec2{-d, 0}, engine::Vec2{0, d}, engine::Vec2{0, -d}, engine::Vec2{0, 0}}) {
            moves.push_back(engine::MoveTo::create(0.05f, to));
        }
    }
    runAction(engine::Sequence::createWithActions(moves));
    orvgames::ORVBridge::vibrate(1000);
}

void GameLayer::levelFinished()
{
    engine::log("levelFinished invoked!");
    audio().stopBGSound();
    engine::Scene* result = createResultScene(true);
    storeResult();
    if (result) {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kLevelFinishedFadeSeconds, result));
    }
}

void GameLayer::storeResult()
{
    if (LevelManager* manager = levelManager()) {
        manager->resultWrites.reset();
    }
    // A level's writes go into the file at its end, so the log never holds more than a level's.
    engine::UserDefault::getInstance().checkpoint();
}

void GameLayer::gameOver()
{
    audio().stopBGSound();
    engine::Scene* result = nullptr;
    {
        const engine::UserDefault::Transaction resultWrites;
        result = createResultScene(false);
    }
    storeResult();
    if (const LevelManager* manager = levelManager(); manager && !manager->curvePoints.empty()) {
        const CurvePoint& hole = manager->curvePoints.back();
        PlayExplosion(hole.position);
    }
    shakeScreen(10.0f);
    if (result) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kGameOverFadeSeconds, result));
    }
}

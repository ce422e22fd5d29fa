#include "gameplay/board/Ball.h"

#include "gameplay/board/BoardRandom.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/powerups/PowerUps.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

using board::kFlightBottom;
using board::kFlightLeft;
using board::kFlightRight;
using board::kFlightTop;
using board::kPi;
// The function's countdown starts once the ball is this far inside every edge of the screen.
constexpr float kOnScreenInset = 56.0f;

bool gColourSymbolsShown = false;

}  // namespace

Ball::Ball() : ballType(getRandomBallType()) {}

Ball::Ball(BallType type) : ballType(isFunctionBall(type) ? getRandomBallType() : type) {}

Ball::~Ball()
{
    engine::log("~Ball() invoked");
}

Ball* Ball::create()
{
    return engine::createWithInit<Ball>();
}

Ball* Ball::createWithType(BallType type)
{
    Ball* ball = new Ball(type);
    if (ball->init()) {
        ball->autorelease();
        return ball;
    }
    delete ball;
    return nullptr;
}

bool Ball::init()
{
    if (!Sprite::init()) {
        return false;
    }
    functionType = kBallTypeNone;
    inTransit = false;
    arrived = false;
    positionInCurve = 0;
    frameIndex = 0;
    frameCount = kRollingFrames;
    flightAngle = 0.0f;
    flightSpeed = board::kFlightSpeed;
    alive = 1.0f;
    restoreTimer = 0.0f;
    expires = 1.0f;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The colour symbol fades and shrinks with its ball.
    setCascadeOpacityEnabled(true);
    initBallWithType(ballType);
    return true;
}

void Ball::initBallWithType(BallType type)
{
    char name[48];
    if (isFunctionBall(type)) {
        functionType = type;
        engine::Sprite* halo = engine::Sprite::createWithSpriteFrameNameOrEmpty("haloblue.png");
        halo->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        halo->setPosition(28.0f, 28.0f);
        addChild(halo, 300, kHaloTag);
        halo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeOut::create(0.5f), engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f))));

        const powerups::PowerUp* powerUp = powerups::find(type);
        if (ballType != kBallTypeNone && powerUp && powerUp->icon) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameNameOrEmpty(powerUp->icon);
            icon->setColor(getColor(ballType));
            icon->setScale(5.0f);
            icon->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            icon->setPosition(29.0f, 29.0f);
            addChild(icon);
            icon->runAction(
                engine::Sequence::create(engine::ScaleTo::create(1.5f, 1.0f), engine::RemoveSelf::create()));
        }
        if (ballType == kBallTypeNone && type == kBallTypeArrow) {
            removeChildByTag(kHaloTag);
        }
    } else {
        ballType = type;
    }

    if (type == kBallTypeTail) {
        setSpriteFrame("balltail.png");
    } else if (const powerups::PowerUp* powerUp = powerups::find(type)) {
        if (!powerUp->onColours) {
            engine::log("FUNCTION PAUSE SET FRMAE*************************************");
        }
        setSpriteFrame(powerups::picture(*powerUp, ballType));
    } else {
        std::snprintf(name, sizeof name, "b0%d01.png", ballType - 50);
        setSpriteFrame(name);
    }

    if (functionType != kBallTypeNone) {
        schedule(&Ball::checkBoundaryUpdate);
    }
    refreshColourSymbol();
}

void Ball::setColourSymbolsShown(bool shown)
{
    if (gColourSymbolsShown == shown) {
        return;
    }
    gColourSymbolsShown = shown;
    // Refreshing changes only the balls' own children, never the lists being walked.
    const auto refreshUnder = [](const auto& self, engine::Node* node) -> void {
        for (const engine::RefPtr<engine::Node>& child : node->getChildren()) {
            if (auto* ball = dynamic_cast<Ball*>(child.get())) {
                ball->refreshColourSymbol();
            } else {
                self(self, child.get());
            }
        }
    };
    if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) {
        refreshUnder(refreshUnder, scene);
    }
}

bool Ball::colourSymbolsShown()
{
    return gColourSymbolsShown;
}

BallType Ball::wantedColourSymbol() const
{
    // Function balls keep their own pictures.
    const bool wanted = gColourSymbolsShown && isColorBallType(ballType) && functionType == kBallTypeNone;
    return wanted ? ballType : kBallTypeNone;
}

void Ball::refreshColourSymbol()
{
    engine::Node* existing = getChildByTag(kColourSymbolTag);
    _colourSymbolType = wantedColourSymbol();
    if (_colourSymbolType == kBallTypeNone) {
        if (existing) {
            removeChild(existing, true);
        }
        return;
    }
    char name[48];
    std::snprintf(name, sizeof name, "coloursymbol/%d.png", static_cast<int>(ballType));
    auto* symbol = static_cast<engine::Sprite*>(existing);
    if (symbol) {
        symbol->setSpriteFrame(name);
    } else {
        symbol = engine::Sprite::createWithSpriteFrameNameOrEmpty(name);
        symbol->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        symbol->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
        addChild(symbol, 1, kColourSymbolTag);
    }
    symbol->setRotation(-getRotation());
}

void Ball::setRotation(float degreesClockwise)
{
    Sprite::setRotation(degreesClockwise);
    if (_colourSymbolType != wantedColourSymbol()) {
        refreshColourSymbol();
    }
    if (engine::Node* symbol = getChildByTag(kColourSymbolTag)) {
        symbol->setRotation(-degreesClockwise);
    }
}

void Ball::resetBallType(BallType type)
{
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    initBallWithType(type);
}

void Ball::resetData()
{
    setScale(1.0f);
    setOpacity(255);
    functionType = kBallTypeNone;
    expires = 1.0f;
    inTransit = false;
    arrived = false;
    stopAllActions();
    unscheduleAllCallbacks();
}

engine::Color3B Ball::getColor(int type)
{
    if (const powerups::PowerUp* powerUp = powerups::find(type)) {
        return powerUp->tint;
    }
    switch (type) {
        case kBallTypeCyan:
            return {78, 220, 227};
        case kBallTypeGreen:
            return {39, 241, 104};
        case kBallTypePurple:
            return {243, 34, 255};
        case kBallTypeYellow:
            return {238, 255, 26};
        case kBallTypeRed:
            return {255, 34, 119};
        case kBallTypeBlue:
            return {29, 66, 234};
        case kBallTypeOrange:
            return {227, 171, 62};
        default:
            return {100, 100, 100};
    }
}

BallType Ball::getRandomBallType()
{
    return colorFromUnit(boardRandom().lrand48Unit());
}

BallType Ball::colorFromUnit(float r)
{
    const int type = static_cast<int>(r * 7.0f + 51.0);
    return static_cast<BallType>(type > kBallTypeOrange ? kBallTypeOrange : type);
}

BallType Ball::getRandomFunctionBallType()
{
    // Ten functions, ten per cent each.
    const float r = boardRandom().lrand48Unit();
    const double limits[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    int type = kBallTypePause;
    for (double limit : limits) {
        if (r < limit) {
            return static_cast<BallType>(type);
        }
        ++type;
    }
    return kBallTypeArrow;
}

void Ball::nextFrame(int frames)
{
    if (!isColorBallType(ballType) || functionType != kBallTypeNone) {
        return;
    }
    frameIndex = (frameIndex + frames) % frameCount;
    showRollingFrame();
}

void Ball::previousFrame(int frames)
{
    if (!isColorBallType(ballType) || functionType != kBallTypeNone) {
        return;
    }
    frameIndex = ((frameIndex - frames) % frameCount + frameCount) % frameCount;
    showRollingFrame();
}

void Ball::showRollingFrame()
{
    if (_colourSymbolType != ballType) {
        refreshColourSymbol();
    }
    // Every chain ball changes frame on every step: the names are made once.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        char name[48];
        for (int colour = 1; colour <= 7; ++colour) {
            for (int frame = 1; frame <= kRollingFrames; ++frame) {
                std::snprintf(name, sizeof name, "b0%d%02d.png", colour, frame);
                all.emplace_back(name);
            }
        }
        return all;
    }();
    if (frameCount == kRollingFrames) {
        setSpriteFrame(names[static_cast<std::size_t>((ballType - kBallTypeCyan) * kRollingFrames + frameIndex)]);
        return;
    }
    char name[48];
    std::snprintf(name, sizeof name, "b0%d%02d.png", ballType - 50, frameIndex + 1);
    setSpriteFrame(name);
}

void Ball::setCurrentPositionInCurve(int k)
{
    const int moved = std::abs(k - positionInCurve);
    if (k > positionInCurve) {
        nextFrame(moved);
    } else if (k < positionInCurve) {
        previousFrame(moved);
    } else {
        engine::log("DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDON'T MOVE");
    }
    positionInCurve = k;

    BoardLevel* home = level();
    static const std::vector<CurvePoint> kNoTrack;
    const std::vector<CurvePoint>& track = home ? home->track() : kNoTrack;
    const CurvePoint sample =
        k >= 0 && static_cast<std::size_t>(k) < track.size() ? track[static_cast<std::size_t>(k)] : CurvePoint{};
    setPosition(sample.position);
    setRotation(-sample.angle - 90.0f);
    const int z = home && home->isUnderCrossSection(this) ? 279 : 300;
    if (getLocalZOrder() != z) {
        setLocalZOrder(z);
    }
}

void Ball::update(float)
{
    if (alive == 0.0f) {
        unscheduleUpdate();
        return;
    }
    const Vec2 before = getPosition();
    const double theta = flightAngle * kPi / 180.0;
    setPosition(static_cast<float>(before.x + flightSpeed * std::cos(theta)),
                static_cast<float>(before.y + flightSpeed * std::sin(theta)));
    if (auto* streak = static_cast<engine::Node*>(getUserData())) {
        streak->setPosition(getPosition());
    }
    // Judged on where the ball was, so it is drawn one step beyond the margin before it goes.
    if (before.x < kFlightLeft || before.y < kFlightBottom || before.x > kFlightRight || before.y > kFlightTop) {
        alive = 0.0f;
        removeStreak();
        if (BoardLevel* home = level()) {
            home->ballLeftBoard(this);
        }
    }
}

void Ball::removeStreak()
{
    if (auto* streak = static_cast<engine::Node*>(getUserData())) {
        streak->removeFromParentAndCleanup(true);
    }
    setUserData(nullptr);
}

void Ball::explode()
{
    if (alive == 0.0f) {
        return;
    }
    alive = 0.0f;
    if (isFunctionBall(this)) {
        // The function's own effect is the visual.
        removeFromParentAndCleanup(true);
        return;
    }
    if (engine::Node* parent = getParent()) {
        auto removal = [](engine::Node* node) {
            engine::log("explodecallback called");
            node->removeFromParentAndCleanup(true);
        };

        engine::Sprite* flash = engine::Sprite::create();
        flash->setPosition(getPosition());
        flash->setScale(2.0f);
        parent->addChild(flash, board::kPopupZOrder);
        engine::Animation* animation = engine::Animation::create();
        animation->setDelayPerUnit(0.05f);
        auto* cache = engine::SpriteFrameCache::getInstance();
        for (const char* frame : {"explode1.png", "explode2.png", "explode3.png", "explode4.png"}) {
            animation->addSpriteFrame(cache->getSpriteFrameByName(frame));
        }
        flash->runAction(
            engine::Sequence::create(engine::Animate::create(animation), engine::CallFuncN::create(removal)));

        engine::Sprite* fragments = engine::Sprite::create();
        fragments->setPosition(getPosition());
        fragments->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        fragments->setCascadeOpacityEnabled(true);
        fragments->setCascadeColorEnabled(true);
        parent->addChild(fragments, board::kPopupZOrder);
        char name[48];
        std::snprintf(name, sizeof name, "balltype/%d.png", static_cast<int>(ballType));
        for (const Vec2 offset : {Vec2(8, 8), Vec2(-8, 8), Vec2(-8, -8), Vec2(8, -8), Vec2(0, 0)}) {
            engine::Sprite* piece = engine::Sprite::createWithSpriteFrameNameOrEmpty(name);
            piece->setPosition(offset);
            fragments->addChild(piece);
        }
        fragments->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 2.0f)),
            engine::CallFuncN::create(removal)));
    }
    if (BoardLevel* home = level()) {
        home->addToCachedBallArray(this);
    }
}

void Ball::shrink()
{
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.01f),
                                       engine::CallFuncN::create([](engine::Node* node) {
                                           engine::log("shrinkCallback called");
                                           node->removeFromParentAndCleanup(true);
                                       })));
}

void Ball::checkBoundaryUpdate(float)
{
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const Vec2 p = getPosition();
    if (p.x >= origin.x + kOnScreenInset && p.x <= origin.x + size.width - kOnScreenInset &&
        p.y >= origin.y + kOnScreenInset && p.y <= origin.y + size.height - kOnScreenInset) {
        unschedule(&Ball::checkBoundaryUpdate);
        schedule(&Ball::restoreBallTypeUpdate);
    }
}

void Ball::restoreBallTypeUpdate(float dt)
{
    if (expires == 0.0f) {
        unschedule(&Ball::restoreBallTypeUpdate);
        return;
    }
    restoreTimer += dt;
    if (restoreTimer >= kFunctionLifetime) {
        unschedule(&Ball::restoreBallTypeUpdate);
        restoreTimer = 0.0f;
        functionType = kBallTypeNone;
        resetBallType(ballType);
    }
}

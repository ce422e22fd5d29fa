#include "gameplay/board/Shooter.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardRandom.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/DLinkList.h"

#include "Base/ORVAudioManager.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {

using board::kPi;
constexpr float kSpareScale = 0.3f;
constexpr float kNextScale = 0.6f;
constexpr float kCurrentScale = 1.0f;
// Distances of the rear and muzzle balls from the pivot, along the aim.
constexpr float kSpareOffset = 25.0f;
using board::kMuzzleOffset;
constexpr float kQueueShift = 0.1f;
constexpr float kCoolDown = 0.1f;
constexpr int kQueueZ = board::kBallZOrder;
// Balls put in by the colour check sit above the queue they join.
constexpr int kReplacedZ = board::kReplacedBallZOrder;

Vec2 unitOf(float degrees)
{
    const double radians = degrees * kPi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

}  // namespace

Shooter* Shooter::create()
{
    return engine::createWithInit<Shooter>();
}

Shooter::~Shooter() = default;

engine::Node* Shooter::gameLayer() const
{
    if (getParent()) {
        return getParent();
    }
    BoardLevel* home = level();
    return home ? home->boardNode() : nullptr;
}

bool Shooter::init()
{
    if (!Sprite::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    BoardLevel* home = level();
    const Vec2 parking = home ? home->parkingSpot() : shape::kParkingSpot;

    barrelSprite = engine::Sprite::createWithSpriteFrameNameOrEmpty("shooter.png");
    addChild(barrelSprite, 300);
    baseSprite = engine::Sprite::createWithSpriteFrameNameOrEmpty("shooterbase.png");
    if (home) {
        baseSprite->setPosition(home->launcherPosition());
    }
    engine::Node* layer = gameLayer();
    if (layer) {
        layer->addChild(baseSprite, 1);
    }

    const float scales[] = {kSpareScale, kNextScale, kCurrentScale};
    Ball** roles[] = {&spareBall, &nextBall, &currentBall};
    for (int i = 0; i < 3; ++i) {
        Ball* ball = Ball::create();
        ball->setScale(scales[i]);
        ball->setPosition(parking);
        if (layer) {
            layer->addChild(ball, kQueueZ);
        }
        *roles[i] = ball;
    }
    canShoot = false;
    colorCheckOn = false;
    for (bool& present : colorPresent) {
        present = false;
    }
    aimTimeLeft = 0.0f;
    arrowShotsLeft = 0.0f;
    scheduleUpdate();
    return true;
}

void Shooter::update(float dt)
{
    const float r = getRotation();
    const Vec2 u = unitOf(aimDirection());
    const Vec2 p = getPosition();
    const Vec2 spots[] = {p - u * kSpareOffset, p, p + u * kMuzzleOffset};
    Ball* balls[] = {spareBall, nextBall, currentBall};
    for (int i = 0; i < 3; ++i) {
        if (balls[i]) {
            balls[i]->setPosition(spots[i]);
            balls[i]->setRotation(r);
            balls[i]->nextFrame(1);
        }
    }

    aimTimeLeft -= dt;
    engine::Node* layer = gameLayer();
    auto* line = layer ? dynamic_cast<engine::Sprite*>(layer->getChildByTag(AimLineTag)) : nullptr;
    if (aimTimeLeft > 0.0f && line) {
        line->setRotation(r);
        setAimColor(line);
        return;
    }
    aimTimeLeft = 0.0f;
    if (line) {
        line->removeFromParentAndCleanup(true);
    }
}

void Shooter::recoil()
{
    if (!barrelSprite) {
        return;
    }
    engine::MoveBy* kick = engine::MoveBy::create(0.1f, {0.0f, -20.0f});
    barrelSprite->runAction(engine::Sequence::create(kick, kick->reverse()));
}

float Shooter::rotationTowards(double dx, double dy)
{
    const double degrees = std::atan2(dy, dx) * 180.0 / board::kPi;
    return static_cast<float>(-degrees - 90.0);
}

void Shooter::turnTo(float rotation)
{
    if (rotation == getRotation()) {
        return;
    }
    setRotation(rotation);
    if (canShoot) {
        update(0.0f);
    }
}

void Shooter::shoot()
{
    if (!canShoot || !currentBall) {
        return;
    }
    canShoot = false;
    unscheduleUpdate();
    if (const BoardLevel* home = level()) {
        home->playSound("sound/shoot.mp3");
    }

    engine::Node* layer = gameLayer();
    Ball* fresh = getAllowedColorBall();
    fresh->setScale(kSpareScale);
    fresh->setPosition(-100.0f, -100.0f);
    if (layer) {
        layer->addChild(fresh, kQueueZ);
    }

    Ball* fired = currentBall;
    currentBall = nextBall;
    nextBall = spareBall;
    spareBall = fresh;

    recoil();
    if (nextBall && currentBall) {
        nextBall->runAction(engine::MoveTo::create(kQueueShift, currentBall->getPosition()));
    }
    if (currentBall) {
        // The move holds the ball until it reaches the muzzle, and lets go of it if it is
        // stopped on the way.
        engine::RefPtr<Ball> moving(currentBall);
        currentBall->runAction(engine::Sequence::create(
            engine::MoveTo::create(kQueueShift, fired->getPosition()),
            engine::CallFunc::create([this, moving] { shootFinishedCallback(moving.get()); })));
        currentBall->inTransit = true;
        currentBall->arrived = false;
    }

    if (BoardLevel* home = level()) {
        home->ballFired(fired);
    }
    fired->flightAngle = aimDirection();
    fired->scheduleUpdate();
    fired->setLocalZOrder(kQueueZ);

    const int tint = Ball::isFunctionBall(fired) ? fired->functionType : fired->ballType;
    if (engine::MotionStreak* streak =
            engine::MotionStreak::create(0.1f, 10.0f, 50.0f, Ball::getColor(tint), "Light.png")) {
        streak->setPosition(fired->getPosition());
        if (layer) {
            layer->addChild(streak, board::kStreakZOrder);
        }
        fired->setUserData(streak);
    }

    runAction(engine::Sequence::create(engine::DelayTime::create(kCoolDown),
                                       engine::CallFunc::create([this] { enableShooterCallback(); })));
}

void Shooter::enableShooterCallback()
{
    // A level won, lost or paused during the cool-down keeps firing off.
    const BoardLevel* home = level();
    canShoot = !home || home->acceptsShots();
}

void Shooter::shootFinishedCallback(engine::Ref* ref)
{
    if (nextBall) {
        nextBall->setScale(kNextScale);
    }
    if (currentBall) {
        currentBall->setScale(kCurrentScale);
    }
    if (arrowShotsLeft > 0.0f && currentBall) {
        arrowShotsLeft -= 1.0f;
        currentBall->ballType = kBallTypeNone;
        currentBall->expires = 0.0f;
        currentBall->resetBallType(kBallTypeArrow);
    }
    scheduleUpdate();
    if (auto* ball = dynamic_cast<Ball*>(ref)) {
        ball->arrived = true;
        ball->inTransit = false;
    }
}

void Shooter::swapBall()
{
    if (const BoardLevel* home = level()) {
        home->playSound("sound/swapball.mp3");
    }
    recoil();
    const Vec2 rear = spareBall ? spareBall->getPosition() : getPosition();
    const Vec2 pivot = nextBall ? nextBall->getPosition() : getPosition();
    const Vec2 muzzle = currentBall ? currentBall->getPosition() : getPosition();

    Ball* oldCurrent = currentBall;
    currentBall = nextBall;
    nextBall = spareBall;
    spareBall = oldCurrent;

    const Vec2 spots[] = {rear, pivot, muzzle};
    const float scales[] = {kSpareScale, kNextScale, kCurrentScale};
    Ball* balls[] = {spareBall, nextBall, currentBall};
    for (int i = 0; i < 3; ++i) {
        if (balls[i]) {
            balls[i]->runAction(engine::Spawn::create(engine::MoveTo::create(0.1f, spots[i]),
                                                      engine::ScaleTo::create(0.1f, scales[i])));
        }
    }
}

Ball* Shooter::getAllowedColorBall()
{
    Ball* ball = Ball::create();
    if (!colorCheckOn) {
        return ball;
    }
    bool any = false;
    for (bool present : colorPresent) {
        any = any || present;
    }
    BallType type = kBallTypeNone;
    if (!any) {
        type = Ball::getRandomBallType();
    } else {
        // Every present colour equally likely; a draw that rounds up past the last is redrawn.
        for (;;) {
            const int t = static_cast<int>(boardRandom().lrand48Unit() * 7.0f + 51.0f);
            if (t <= kBallTypeOrange && colorPresent[t - kBallTypeCyan]) {
                type = static_cast<BallType>(t);
                break;
            }
        }
    }
    ball->resetBallType(type);
    return ball;
}

bool Shooter::isBallTypeAllowed(const Ball* ball) const
{
    if (!colorCheckOn) {
        return true;
    }
    if (!ball) {
        return false;
    }
    if (isColorBallType(ball->ballType)) {
        return colorPresent[ball->ballType - kBallTypeCyan];
    }
    return true;
}

Ball* Shooter::replaceQueueBall(Ball* old, float scale)
{
    const Vec2 at = old ? old->getPosition() : getPosition();
    const float rotation = old ? old->getRotation() : getRotation();
    if (old) {
        if (BoardLevel* home = level()) {
            home->addToCachedBallArray(old);
        }
    }
    Ball* ball = getAllowedColorBall();
    ball->setScale(scale);
    ball->setPosition(at);
    ball->setRotation(rotation);
    if (engine::Node* layer = gameLayer()) {
        layer->addChild(ball, kReplacedZ);
    }
    return ball;
}

void Shooter::checkColor(DLinkList* chain)
{
    if (!chain || chain->isEmpty()) {
        colorCheckOn = false;
        return;
    }
    colorCheckOn = true;
    for (bool& present : colorPresent) {
        present = false;
    }
    for (MyNode* node = chain->first(); node; node = node->next) {
        if (isColorBallType(node->ball->ballType)) {
            colorPresent[node->ball->ballType - kBallTypeCyan] = true;
        }
    }
    if (!isBallTypeAllowed(spareBall)) {
        spareBall = replaceQueueBall(spareBall, kSpareScale);
    }
    if (!isBallTypeAllowed(nextBall)) {
        nextBall = replaceQueueBall(nextBall, kNextScale);
    }
    if (isBallTypeAllowed(currentBall)) {
        return;
    }
    Ball* old = currentBall;
    if (old && old->inTransit && !old->arrived) {
        // Ends the queue shift now: its own end would otherwise come for a pooled ball. The
        // actions are dropped rather than paused so the pooled ball does not stay frozen.
        old->stopAllActions();
        shootFinishedCallback(old);
    }
    currentBall = replaceQueueBall(old, kCurrentScale);
    engine::log("CHECKING B2***********************************************************************b=%p",
                static_cast<void*>(old));
}

void Shooter::enableAim(float seconds)
{
    aimTimeLeft += seconds;
    engine::Node* layer = gameLayer();
    if (!layer || layer->getChildByTag(AimLineTag)) {
        return;
    }
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameNameOrEmpty("aimline.png");
    line->setAnchorPoint({0.5f, 1.0f});
    line->setScaleY(4.0f);
    const BoardLevel* home = level();
    line->setPosition(home ? home->launcherPosition() : getPosition());
    layer->addChild(line, 2, AimLineTag);
}

void Shooter::setAimColor(engine::Sprite* line)
{
    if (!line || !currentBall || Ball::isFunctionBall(currentBall)) {
        return;
    }
    line->setColor(Ball::getColor(currentBall->ballType));
}

void Shooter::addArrowTimes(int n)
{
    arrowShotsLeft += static_cast<float>(n);
}

void Shooter::createLightning(const engine::Color3B& colour, float duration, float rotation)
{
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(0.015f);
    auto* cache = engine::SpriteFrameCache::getInstance();
    char name[24];
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof name, "light%d.png", i);
        animation->addSpriteFrame(cache->getSpriteFrameByName(name));
    }
    const auto times = static_cast<unsigned>(static_cast<double>(duration) / 0.06);

    engine::Sprite* bolt = engine::Sprite::create();
    bolt->setAnchorPoint({0.0f, 0.5f});
    bolt->setPosition(getPosition());
    bolt->setColor(colour);
    bolt->setRotation(rotation);
    if (engine::Node* layer = gameLayer()) {
        layer->addChild(bolt, board::kPopupZOrder);
    }
    bolt->setScaleX(2.0f);
    // Without its frames the bolt still lasts as long.
    engine::FiniteTimeAction* show = animation->getFrames().empty()
                                         ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(duration))
                                         : engine::Repeat::create(engine::Animate::create(animation), times);
    // The bolt outlives nothing it points at: it only takes itself away.
    bolt->runAction(engine::Sequence::create(show, engine::RemoveSelf::create()));
    orvgames::ORVAudioManager::getInstance()->playSound("sound/lightning.mp3");
}

void Shooter::removeSpriteCallback(engine::Ref* ref)
{
    if (auto* node = dynamic_cast<engine::Node*>(ref); node && node->getParent()) {
        node->removeFromParentAndCleanup(true);
    }
}

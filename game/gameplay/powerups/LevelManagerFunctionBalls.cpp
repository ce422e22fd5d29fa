// Power-ups: what follows every function ball's act (its kind's own is a handler beside this
// file), the explosions the effects share, and how the timed ones (slow-down, dye wave,
// lightning) run and end. How function balls come into play is in LevelManagerGiftBox.cpp.
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/LevelManager.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/powerups/Handlers.h"
#include "gameplay/powerups/PowerUps.h"

#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using board::kPi;
constexpr float kDyeReach = 168.0f;
constexpr float kLightningReach = 56.0f;
constexpr float kLightningFan = 30.0f;
constexpr float kLightningSeconds = 0.7f;
const engine::Color3B kLightningColour{176, 226, 255};
constexpr float kSlowDownSeconds = 7.0f;
using board::kNormalTick;
using board::kSlowTick;

}  // namespace

bool LevelManager::isTicking(const std::string& key) const
{
    return engine::Director::getInstance()->getScheduler()->isScheduled(key, this);
}

bool LevelManager::isCarrier(const Ball* ball) const
{
    if (ball && dyeBall.get() == ball) {
        return true;
    }
    return ball && std::any_of(lightningBalls.begin(), lightningBalls.end(),
                               [ball](const engine::RefPtr<Ball>& carrier) { return carrier.get() == ball; });
}

void LevelManager::retireCarrier(Ball* carrier)
{
    // Never pooled: a pooled carrier could be fed into the chain while its effect still runs.
    carrier->alive = 0.0f;
    carrier->unscheduleUpdate();
    if (carrier->getParent()) {
        carrier->removeFromParentAndCleanup(true);
    }
}

void LevelManager::explodeChainNode(MyNode* node)
{
    engine::RefPtr<Ball> ball(node->ball);
    dropFromAttracted(ball.get());
    chain->DeleteNode(node);
    ball->explode();
    winIfBoardCleared();
}

void LevelManager::takeOutOfChain(Ball* ball)
{
    if (MyNode* node = chain ? chain->GetNode(ball) : nullptr) {
        dropFromAttracted(ball);
        chain->DeleteNode(node);
    }
}

// What the kind does is its handler's (see Handlers.h); what follows it is shared by all kinds.
void LevelManager::onFunctionBall(Ball* fired, Ball* hit)
{
    const bool isFired = Ball::isFunctionBall(fired);
    BallType type = kBallTypeNone;
    if (isFired) {
        type = fired->functionType;
    } else if (Ball::isFunctionBall(hit)) {
        type = hit->functionType;
    } else {
        return;
    }
    // Both may leave the scene during the effect.
    const engine::RefPtr<Ball> heldFired(fired);
    const engine::RefPtr<Ball> heldHit(hit);
    const engine::Vec2 at = isFired ? fired->getPosition() : (hit ? hit->getPosition() : shooterPosition);

    const powerups::Handler* handler = powerups::handlerOf(type);
    if (handler) {
        handler->act(*this, {fired, hit, isFired, at});
    }

    // A function ball struck by a fired one goes without acting.
    if (Ball::isFunctionBall(hit) && (!handler || handler->removesStruckFunctionBall())) {
        takeOutOfChain(hit);
        hit->explode();
    }
    winIfBoardCleared();
    doAttractBallCheck();
}

void LevelManager::reloadShooterWith(BallType type)
{
    if (!shooter || !shooter->currentBall) {
        return;
    }
    Ball* ball = shooter->currentBall;
    ball->ballType = kBallTypeNone;
    ball->resetBallType(type);
    ball->expires = 0.0f;
    scene().displayHaloBlue(ball->getPosition());
}

void LevelManager::explodeBallInRange(const engine::Vec2& centre, float radius)
{
    if (!chain) {
        return;
    }
    for (MyNode* node = chain->first(); node;) {
        MyNode* next = node->next;
        if (node->ball->getPosition().distance(centre) <= radius) {
            explodeChainNode(node);
        }
        node = next;
    }
}

void LevelManager::exploadeBallWithType(BallType colour)
{
    if (!chain) {
        return;
    }
    for (MyNode* node = chain->first(); node;) {
        MyNode* next = node->next;
        if (node->ball->ballType == colour) {
            explodeChainNode(node);
        }
        node = next;
    }
}

void LevelManager::explodeBallIgnoreType(Ball* centre, int count)
{
    MyNode* middle = centre && chain ? chain->GetNode(centre) : nullptr;
    if (!middle) {
        return;
    }
    const engine::RefPtr<Ball> held(centre);
    const int reach = count / 2;
    const float radius = static_cast<float>(reach) * 56.0f + 5.0f;
    // Every node visited counts, exploded or not.
    std::vector<MyNode*> doomed;
    MyNode* node = middle->prev;
    for (int i = 0; i < reach && node && node != chain->head; ++i, node = node->prev) {
        if (node->ball->getPosition().distance(centre->getPosition()) <= radius) {
            doomed.push_back(node);
        }
    }
    node = middle->next;
    for (int i = 0; i < reach && node; ++i, node = node->next) {
        if (node->ball->getPosition().distance(centre->getPosition()) <= radius) {
            doomed.push_back(node);
        }
    }
    for (MyNode* gone : doomed) {
        explodeChainNode(gone);
    }
    explodeChainNode(middle);
}

float LevelManager::normalMotionInterval() const
{
    return isTicking("restoreRollingSpeed") ? kSlowTick : kNormalTick;
}

void LevelManager::halfSpeedRolling()
{
    // Only a chain in its steady advance slows down; the roll-in and roll-out keep their pace,
    // and normal motion that starts while the slow-down runs starts slowed.
    if (isTicking("moveBallNormalUpdate")) {
        scheduleTick("moveBallNormalUpdate", &LevelManager::moveBallNormalUpdate, kSlowTick);
    }
    if (!isTicking("restoreRollingSpeed")) {
        // A second slow-down while one runs does not extend it.
        slowdownElapsed = 0.0f;
        scheduleTick("restoreRollingSpeed", &LevelManager::restoreRollingSpeed, 0.0f);
    }
}

void LevelManager::restoreRollingSpeed(float dt)
{
    slowdownElapsed += dt;
    if (slowdownElapsed <= kSlowDownSeconds) {
        return;
    }
    unscheduleTick("restoreRollingSpeed");
    if (isTicking("moveBallNormalUpdate")) {
        scheduleTick("moveBallNormalUpdate", &LevelManager::moveBallNormalUpdate, kNormalTick);
    }
    slowdownElapsed = 0.0f;
}

void LevelManager::dyeBallWithType(float angle, BallType colour)
{
    // One wave at a time: a new one ends the running wave first, which hands its colour to
    // the launcher and lets go of its carrier.
    endDyeWave();
    if (Ball::isFunctionBall(colour) || !isColorBallType(colour)) {
        colour = Ball::getRandomBallType();
    }
    Ball* carrier = Ball::createWithType(colour);
    dyeBall = carrier;
    carrier->setPosition(shooterPosition);
    if (engine::Node* boardNode = scene().boardNode()) {
        boardNode->addChild(carrier, board::kBallZOrder);
    }
    carrier->setOpacity(0);
    carrier->flightAngle = angle;
    carrier->scheduleUpdate();
    scheduleTick("dyeBallUpdate", &LevelManager::dyeBallUpdate, 1.0f / 60.0f);

    engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameNameOrEmpty("sandcloud.png");
    cloud->setPosition(shooter ? shooter->getPosition() : shooterPosition);
    cloud->setColor(Ball::getColor(colour));
    cloud->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    cloud->setRotation(angle);
    if (engine::Node* boardNode = scene().boardNode()) {
        boardNode->addChild(cloud, board::kPopupZOrder);
    }
    const double radians = angle * kPi / 180.0;
    const engine::Vec2 sweep{static_cast<float>(std::cos(radians) * 1024.0),
                             static_cast<float>(std::sin(radians) * 1024.0)};
    cloud->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.3f, sweep), engine::ScaleTo::create(0.3f, 10.0f),
                              engine::FadeOut::create(0.1f), engine::FadeOut::create(0.2f)),
        engine::RemoveSelf::create()));
}

void LevelManager::endDyeWave()
{
    if (!dyeBall) {
        return;
    }
    unscheduleTick("dyeBallUpdate");
    const engine::RefPtr<Ball> carrier = dyeBall;
    dyeBall = nullptr;
    if (carrier->alive != 0.0f) {
        // Cut short: it leaves the board now.
        retireCarrier(carrier.get());
    }
    if (shooter && shooter->currentBall && !Ball::isFunctionBall(shooter->currentBall)) {
        // The player is handed a ball of the dye colour; a function ball loaded from the stock
        // or by an effect stays, or it would be lost.
        Ball* loaded = shooter->currentBall;
        loaded->functionType = kBallTypeNone;
        loaded->expires = 1.0f;
        loaded->resetBallType(carrier->ballType);
    }
}

void LevelManager::dyeBallUpdate(float)
{
    if (!dyeBall) {
        unscheduleTick("dyeBallUpdate");
        return;
    }
    if (dyeBall->alive == 0.0f) {
        endDyeWave();
        return;
    }
    const BallType colour = dyeBall->ballType;
    const engine::Vec2 at = dyeBall->getPosition();
    for (MyNode* node = chain ? chain->first() : nullptr; node; node = node->next) {
        Ball* ball = node->ball;
        if (!Ball::isFunctionBall(ball) && ball->ballType != colour && ball->getPosition().distance(at) <= kDyeReach) {
            ball->resetBallType(colour);
        }
    }
}

void LevelManager::lightningStrikeBall(float angle)
{
    // One strike at a time: a new one lets go of the running strike's carriers first.
    endLightning();
    const float directions[] = {angle, angle + kLightningFan, angle - kLightningFan};
    const engine::Vec2 from = shooter ? shooter->getPosition() : shooterPosition;
    for (std::size_t i = 0; i < lightningBalls.size(); ++i) {
        Ball* carrier = Ball::createWithType(kBallTypeLightning);
        carrier->unschedule(&Ball::checkBoundaryUpdate);
        carrier->removeAllChildrenWithCleanup(true);
        lightningBalls[i] = carrier;
        carrier->setPosition(from);
        if (engine::Node* boardNode = scene().boardNode()) {
            boardNode->addChild(carrier, board::kBallZOrder);
        }
        carrier->setOpacity(0);
        carrier->flightAngle = directions[i];
        carrier->scheduleUpdate();
    }
    scene().createLightning(kLightningColour, kLightningSeconds, -angle);
    scene().createLightning(kLightningColour, kLightningSeconds, kLightningFan - angle);
    scene().createLightning(kLightningColour, kLightningSeconds, -angle - kLightningFan);
    scheduleTick("lightningBallUpdate", &LevelManager::lightningBallUpdate, 0.0f);
}

void LevelManager::endLightning()
{
    if (!isTicking("lightningBallUpdate")) {
        return;
    }
    unscheduleTick("lightningBallUpdate");
    for (engine::RefPtr<Ball>& carrier : lightningBalls) {
        if (carrier && carrier->alive != 0.0f) {
            retireCarrier(carrier.get());
        }
        carrier = nullptr;
    }
}

void LevelManager::lightningBallUpdate(float)
{
    bool running = false;
    for (engine::RefPtr<Ball>& carrier : lightningBalls) {
        if (!carrier) {
            continue;
        }
        if (carrier->alive != 0.0f) {
            explodeBallInRange(carrier->getPosition(), kLightningReach);
            running = true;
        } else {
            carrier = nullptr;
        }
    }
    if (!running) {
        unscheduleTick("lightningBallUpdate");
        doAttractBallCheck();
    }
}

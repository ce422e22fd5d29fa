// Fired balls and matching: the flying-ball check, the match check, clearing a run and the
// score pop-up.
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/LevelManager.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/Shooter.h"

#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using board::breaksRuns;
using board::kBallDiameter;
using board::kNeighbourReach;
using board::kPi;
using board::kRunGap;
using board::kTightRoom;

}  // namespace

void LevelManager::checkFlyingBallUpdate(float)
{
    if (!flyingBalls || flyingBalls->isEmpty()) {
        return;
    }
    // Effects and insertions change the lists; work from a held snapshot and look every ball
    // up again before touching it.
    std::vector<engine::RefPtr<Ball>> snapshot;
    for (MyNode* node = flyingBalls->first(); node; node = node->next) {
        snapshot.emplace_back(node->ball);
    }
    for (const engine::RefPtr<Ball>& held : snapshot) {
        Ball* flying = held.get();
        if (!flyingBalls->GetNode(flying)) {
            continue;
        }
        if (flying->alive == 0.0f) {
            flyingBalls->DeleteNode(flying);
            continue;
        }
        Ball* found = checkCollision(flying);
        if (!found) {
            continue;
        }
        engine::RefPtr<Ball> hit(found);
        playSound("sound/collision.mp3");
        flying->unscheduleUpdate();
        flying->removeStreak();

        if (Ball::isFunctionBall(flying) || breaksRuns(found->functionType)) {
            flyingBalls->DeleteNode(flying);
            flying->explode();
            onFunctionBall(flying, found);
            Ball* marker = tailMarker();
            Ball* rear = rearBall();
            if (marker && rear && rear->positionInCurve - marker->positionInCurve > kBallSpacing) {
                addToBallAttracted(rear);
            } else {
                doAttractBallCheck();
            }
            continue;
        }

        // Back along the flight line until it just touches the ball it hit.
        const std::size_t h = sampleIndex(found->positionInCurve);
        const engine::Vec2 sample = curvePoints[h].position;
        const float d = flying->getPosition().distance(sample);
        const double theta = flying->flightAngle * kPi / 180.0;
        const double back = kBallDiameter - d;
        const engine::Vec2 at = flying->getPosition();
        flying->setPosition(static_cast<float>(at.x - back * std::cos(theta)),
                            static_cast<float>(at.y - back * std::sin(theta)));
        const engine::Vec2 behindSample = curvePoints[sampleIndex(found->positionInCurve - kBallSpacing)].position;
        const engine::Vec2 aheadSample = curvePoints[sampleIndex(found->positionInCurve + kBallSpacing)].position;
        const float o = flying->getPosition().distance(behindSample);
        const float w = flying->getPosition().distance(aheadSample);
        insertShootingBall(flying, found, o > w ? 1 : 0);
        flyingBalls->DeleteNode(flying);
    }
}

std::size_t LevelManager::sampleIndex(int position) const
{
    return static_cast<std::size_t>(std::clamp(position, 0, lastIndex()));
}

MyNode* LevelManager::chainNodeTouching(const engine::Vec2& at) const
{
    for (MyNode* node = chain->first(); node; node = node->next) {
        if (curvePoints[sampleIndex(node->ball->positionInCurve)].position.distance(at) <= kBallDiameter &&
            !isUnderCrossSection(node->ball)) {
            return node;
        }
    }
    return nullptr;
}

Ball* LevelManager::checkCollision(Ball* flying)
{
    if (!chain || !flying || curvePoints.empty()) {
        return nullptr;
    }
    const engine::Vec2 q = flying->getPosition();
    MyNode* struck = chainNodeTouching(q);
    if (!struck) {
        return nullptr;
    }
    Ball* hit = struck->ball;
    if (Ball::isFunctionBall(hit) || Ball::isFunctionBall(flying)) {
        return hit;
    }
    // Function balls next to the ball struck are hit from a little further away.
    Ball* behind = struck->prev != chain->head ? struck->prev->ball : nullptr;
    if (behind && Ball::isFunctionBall(behind)) {
        return behind->getPosition().distance(q) < kNeighbourReach ? behind : hit;
    }
    Ball* ahead = struck->next ? struck->next->ball : nullptr;
    if (ahead && Ball::isFunctionBall(ahead) && ahead->getPosition().distance(q) < kNeighbourReach) {
        return ahead;
    }
    return hit;
}

void LevelManager::insertShootingBall(Ball* flying, Ball* hit, int side)
{
    MyNode* node = chain ? chain->GetNode(hit) : nullptr;
    if (!node || curvePoints.empty()) {
        addToCachedBallArray(flying);
        return;
    }
    const int h = hit->positionInCurve;
    int target = h;
    auto makeRoom = [this, flying](Ball* ball) {
        pushPairs.push_back({engine::RefPtr<Ball>(flying), engine::RefPtr<Ball>(ball)});
        scheduleTick("checkPushCollisionUpdate", &LevelManager::checkPushCollisionUpdate, 1.0f / 60.0f);
    };
    if (side == 1) {
        target = h + kBallSpacing;
        if (node->next && node->next->ball->positionInCurve - h <= kTightRoom) {
            makeRoom(node->next->ball);
        }
    } else if (node->prev == chain->head) {
        target = h - kBallSpacing;
    } else {
        const int p = node->prev->ball->positionInCurve;
        if (h - p > kTightRoom) {
            target = h - kBallSpacing;
        } else {
            makeRoom(hit);
            target = p + kBallSpacing;
        }
    }
    target = std::clamp(target, 0, lastIndex());
    const CurvePoint& sample = curvePoints[static_cast<std::size_t>(target)];
    flying->setRotation(90.0f - sample.angle);
    flying->positionInCurve = target;
    slidingBalls.push_back({engine::RefPtr<Ball>(flying), engine::RefPtr<Ball>(hit), side});
    scheduleTick("slideFollowUpdate", &LevelManager::slideFollowUpdate, 1.0f / 60.0f);
    flying->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, sample.position),
                                               engine::CallFuncN::create([](engine::Node* ball) {
                                                   // The level may have gone while the ball slid.
                                                   if (LevelManager* manager = LevelManager::existingLevelManager()) {
                                                       manager->flyingBallInsertFinishedCallback(ball);
                                                   }
                                               })));
}

void LevelManager::checkPushCollisionUpdate(float)
{
    if (pushPairs.empty()) {
        unscheduleTick("checkPushCollisionUpdate");
        return;
    }
    const std::vector<std::array<engine::RefPtr<Ball>, 2>> pairs = pushPairs;
    const int last = lastIndex();
    for (const auto& pair : pairs) {
        const engine::Vec2 at = pair[0]->getPosition();
        Ball* ball = pair[1].get();
        const int c = ball->positionInCurve;
        int k = 0;
        while (c + k < last && curvePoints[sampleIndex(c + k)].position.distance(at) < kBallDiameter) {
            ++k;
        }
        engine::log("b1 index=%d,currentPositionInCurve=%d,moveStep=%d", chain ? chain->indexOfObject(ball) : -1, c, k);
        if (k != 0 && chain && chain->GetNode(ball)) {
            pushBallFrom(ball, k);
        }
    }
}

int LevelManager::slideTarget(const SlidingBall& sliding) const
{
    MyNode* node = chain ? chain->GetNode(sliding.beside.get()) : nullptr;
    if (!node) {
        return sliding.ball->positionInCurve;
    }
    const int h = sliding.beside->positionInCurve;
    int target = h + kBallSpacing;
    if (sliding.side == 0) {
        // Between the struck ball and the one now behind it; the make-room push moves the
        // struck ball on where there is less than a ball's width between them.
        target = h - kBallSpacing;
        if (node->prev != chain->head) {
            target = std::max(target, node->prev->ball->positionInCurve + kBallSpacing);
        }
    }
    return std::clamp(target, 0, lastIndex());
}

void LevelManager::slideFollowUpdate(float)
{
    if (slidingBalls.empty()) {
        unscheduleTick("slideFollowUpdate");
        return;
    }
    for (const SlidingBall& sliding : slidingBalls) {
        Ball* ball = sliding.ball.get();
        const int from = ball->positionInCurve;
        const int to = slideTarget(sliding);
        if (to == from) {
            continue;
        }
        // The slide's move keeps a change made meanwhile, so the ball still ends on the
        // target's sample.
        const CurvePoint& sample = curvePoints[sampleIndex(to)];
        ball->setPosition(ball->getPosition() + (sample.position - curvePoints[sampleIndex(from)].position));
        ball->setRotation(90.0f - sample.angle);
        ball->positionInCurve = to;
    }
}

void LevelManager::flyingBallInsertFinishedCallback(engine::Ref* ref)
{
    auto* flying = dynamic_cast<Ball*>(ref);
    const auto sliding = std::find_if(slidingBalls.begin(), slidingBalls.end(),
                                      [flying](const SlidingBall& held) { return held.ball.get() == flying; });
    if (!flying || sliding == slidingBalls.end()) {
        return;
    }
    // Held until it is linked in.
    const SlidingBall hold = *sliding;
    slidingBalls.erase(sliding);
    if (!chain) {
        addToCachedBallArray(flying);
        return;
    }

    const int target = slideTarget(hold);
    MyNode* linked = linkSlidBall(hold, target);
    const int t = settleLinkedBall(linked, target);
    const auto pair = std::find_if(pushPairs.begin(), pushPairs.end(),
                                   [flying](const auto& entry) { return entry[0].get() == flying; });
    if (pair != pushPairs.end()) {
        pushPairs.erase(pair);
    }
    pullGapsShutAround(chain->GetNode(flying), t);
    clearCheck(chain->GetNode(flying), true);
}

MyNode* LevelManager::linkSlidBall(const SlidingBall& hold, int target)
{
    // Beside the ball it struck if that is still in the chain; else by its target position.
    MyNode* before = nullptr;
    if (MyNode* struck = chain->GetNode(hold.beside.get())) {
        before = hold.side == 1 ? struck->next : struck;
    } else {
        before = chain->first();
        while (before && before->ball->positionInCurve <= target) {
            before = before->next;
        }
    }
    if (before) {
        chain->InsertNode(hold.ball.get(), before);
    } else {
        chain->AppendNode(hold.ball.get());
    }
    return chain->GetNode(hold.ball.get());
}

int LevelManager::settleLinkedBall(MyNode* linked, int target)
{
    // In its place, one diameter clear of the ball behind; the balls ahead make room.
    Ball* ball = linked->ball;
    int t = target;
    if (linked->prev != chain->head) {
        t = std::max(t, linked->prev->ball->positionInCurve + kBallSpacing);
    }
    t = std::min(t, lastIndex());
    if (t != ball->positionInCurve) {
        ball->setCurrentPositionInCurve(t);
    } else {
        ball->setPosition(curvePoints[sampleIndex(t)].position);
    }
    spaceFrom(linked);
    return t;
}

void LevelManager::pullGapsShutAround(MyNode* node, int at)
{
    Ball* ball = node->ball;
    if (moveBackwardSteps > 0) {
        doAttractBallAnyway();
        return;
    }
    Ball* behind = node->prev != chain->head ? node->prev->ball : nullptr;
    if (behind && behind->ballType == ball->ballType && at - behind->positionInCurve > kRunGap) {
        addToBallAttracted(ball);
    }
    Ball* ahead = node->next ? node->next->ball : nullptr;
    if (ahead && ahead->ballType == ball->ballType && ahead->positionInCurve - at > kRunGap) {
        addToBallAttracted(ahead);
    }
}

MyNode* LevelManager::collectRun(MyNode* node, bool gapsBreak, std::vector<Ball*>& run) const
{
    const BallType colour = node->ball->ballType;
    // Whether `ball` joins the run across a gap of `gap` curve positions to the run's ball next
    // to it (positive where the track order holds).
    auto joins = [&](const Ball* ball, int gap) {
        return ball->ballType == colour && !breaksRuns(ball->functionType) && !(gapsBreak && gap > kRunGap);
    };
    for (MyNode* ahead = node; ahead->next; ahead = ahead->next) {
        Ball* next = ahead->next->ball;
        if (!joins(next, next->positionInCurve - ahead->ball->positionInCurve)) {
            break;
        }
        run.push_back(next);
    }
    MyNode* first = node;
    for (; first->prev && first->prev != chain->head; first = first->prev) {
        Ball* previous = first->prev->ball;
        if (!joins(previous, first->ball->positionInCurve - previous->positionInCurve)) {
            break;
        }
        run.push_back(previous);
    }
    return first;
}

int LevelManager::clearCheck(MyNode* node, bool clear)
{
    if (!node || !node->ball || !chain) {
        return 0;
    }
    std::vector<Ball*> run{node->ball};
    MyNode* first = collectRun(node, clear, run);
    if (clear && run.size() > 2) {
        engine::log("NEED TO CLEAR******************************************");
        clearBall(first, run);
    }
    return static_cast<int>(run.size());
}

void LevelManager::clearBall(MyNode* first, const std::vector<Ball*>& run)
{
    // Held: an effect fired below may take it out of the scene.
    const engine::RefPtr<Ball> heldBehind(first->prev != chain->head ? first->prev->ball : nullptr);
    countCombo();
    for (std::size_t i = 0; i < run.size() && first; ++i) {
        MyNode* next = first->next;
        dropFromAttracted(first->ball);
        chain->DeleteNode(first);
        first = next;
    }
    showClearBallScore(static_cast<int>(run.size()), run[run.size() / 2]->getPosition());
    // Every ball of the run is held to the end of the clear: an effect may sweep the scene.
    const std::vector<engine::RefPtr<Ball>> held(run.begin(), run.end());
    explodeRun(run);
    // The whole chain, or what an effect of the run left of it.
    winIfBoardCleared();
    if (ballsLeftToEnter == 0 && shooter) {
        shooter->checkColor(chain.get());
    }
    closeGapAfterClear(heldBehind.get());
}

void LevelManager::countCombo()
{
    comboCount += 1;
    if (comboCount <= 1) {
        playSound("sound/clear.mp3");
        return;
    }
    engine::log("combos = %d", comboCount);
    static const char* const kComboSounds[] = {"sound/combo.mp3",  "sound/combo1.mp3", "sound/combo2.mp3",
                                               "sound/combo3.mp3", "sound/combo4.mp3", "sound/combo5.mp3"};
    playSound(kComboSounds[std::min(comboCount, 7) - 2]);
    if (attachedScene) {
        // The combo's gold and its bonus score are stored together.
        const engine::UserDefault::Transaction combo;
        attachedScene->addGold(comboCount);
        attachedScene->displayCombos(comboCount);
    }
}

void LevelManager::explodeRun(const std::vector<Ball*>& run)
{
    for (Ball* ball : run) {
        ball->explode();
        if (Ball::isFunctionBall(ball)) {
            onFunctionBall(nullptr, ball);
        }
    }
}

void LevelManager::closeGapAfterClear(Ball* behind)
{
    MyNode* junction = behind ? chain->GetNode(behind) : nullptr;
    if (junction && junction->next && junction->next->ball->ballType == behind->ballType) {
        // The front part rolls back; meeting the rear part checks for a match again.
        if (clearCheck(junction, false) <= 2) {
            comboCount = 0;
        }
        backwardPending = false;
        doAttractBallAnyway();
        return;
    }
    Ball* marker = tailMarker();
    Ball* rear = rearBall();
    if (marker && rear && rear->positionInCurve - marker->positionInCurve > kBallSpacing) {
        addToBallAttracted(rear);
    }
    comboCount = 0;
}

void LevelManager::showClearBallScore(int count, const engine::Vec2& position)
{
    scene().addScore(count * 10);
    scene().displayClearScore(count, position);
}

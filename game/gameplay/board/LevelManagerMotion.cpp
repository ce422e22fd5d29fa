// How the chain moves: the fast roll-in, the steady advance with feeding, pushing, closing
// gaps, backward motion, the danger warning and the roll-out into the hole.
#include "gameplay/board/BoardRandom.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/LevelManager.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/Shooter.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kSpacing = board::kBallSpacing;
// A fed ball waits at the start until the rear ball has moved past this position.
constexpr int kFeedGap = 27;
constexpr int kRollInSteps = 12;
constexpr int kBackwardStepsPerTick = 4;
constexpr int kBackwardSteps = 448;
constexpr int kAttractSteps = 4;
// The front ball this close to the end of the track has reached the hole.
constexpr int kHoleZone = 14;
constexpr int kDangerShow = 420;
constexpr int kDangerHide = 559;
constexpr int kRollOutSteps = 6;

}  // namespace

Ball* LevelManager::rearBall() const
{
    MyNode* node = chain ? chain->first() : nullptr;
    return node ? node->ball : nullptr;
}

Ball* LevelManager::frontBall() const
{
    MyNode* node = chain ? chain->last() : nullptr;
    return node ? node->ball : nullptr;
}

Ball* LevelManager::tailMarker() const
{
    return chain && chain->head ? chain->head->ball : nullptr;
}

void LevelManager::placeTailMarker()
{
    if (!chain || !chain->head) {
        return;
    }
    Ball* marker = Ball::createWithType(kBallTypeTail);
    marker->setPosition(parkingPosition);
    if (engine::Node* boardNode = scene().boardNode()) {
        boardNode->addChild(marker, board::kBallZOrder);
    }
    chain->head->ball = marker;
    heldTailMarker = marker;
    marker->positionInCurve = -1;
    marker->setScale(0.6f);
}

void LevelManager::moveTailMarkerBy(int steps)
{
    Ball* marker = tailMarker();
    const int p = marker->positionInCurve + steps;
    if (p < 0) {
        // Off the track again: it waits for the rear ball without being drawn anew.
        marker->positionInCurve = -1;
        return;
    }
    marker->setCurrentPositionInCurve(std::min(p, lastIndex()));
}

void LevelManager::dropFromAttracted(const Ball* ball)
{
    while (MyNode* entry = attractedBalls->GetNode(ball)) {
        attractedBalls->DeleteNode(entry);
    }
}

void LevelManager::removeFromGame(MyNode* node)
{
    Ball* ball = node->ball;
    chain->DeleteNode(node);
    dropFromAttracted(ball);
    if (ball->getParent()) {
        ball->removeFromParentAndCleanup(true);
    }
    ballsLeftToEnter += 1;
}

void LevelManager::winIfBoardCleared()
{
    if (chain && chain->isEmpty() && ballsLeftToEnter <= 0 && !finishing && !rollingOut) {
        startWinSweep();
    }
}

void LevelManager::startWinSweep()
{
    if (shooter) {
        shooter->canShoot = false;
    }
    finishing = true;
    Ball* marker = tailMarker();
    winMarkerPosition = marker ? marker->positionInCurve : -2;
    // The board is cleared once: a ball still in the air or sliding in would otherwise join
    // the empty chain, pull the tail marker back behind it and roll on to the hole.
    for (const SlidingBall& sliding : std::vector<SlidingBall>(slidingBalls)) {
        sliding.ball->explode();
    }
    slidingBalls.clear();
    pushPairs.clear();
    std::vector<engine::RefPtr<Ball>> inFlight;
    for (MyNode* node = flyingBalls->first(); node; node = node->next) {
        inFlight.emplace_back(node->ball);
    }
    flyingBalls->EmptyDLinkList();
    for (const engine::RefPtr<Ball>& ball : inFlight) {
        ball->unscheduleUpdate();
        ball->removeStreak();
        ball->explode();
    }
    attractedBalls->EmptyDLinkList();
    scheduleFrameUpdate();
}

int LevelManager::getSameColorBall(DLinkList* list) const
{
    MyNode* node = list ? list->first() : nullptr;
    if (!node) {
        return 0;
    }
    const BallType rear = node->ball->ballType;
    if (!isColorBallType(rear)) {
        return 10000;
    }
    int run = 0;
    for (; node && node->ball->ballType == rear; node = node->next) {
        ++run;
    }
    return run;
}

void LevelManager::chooseFeedColor(Ball* ball, bool fastRollIn)
{
    if (sameColorBallCounter == 0) {
        const float low = static_cast<float>(sameColorRunMin);
        const float high = static_cast<float>(sameColorRunMax);
        if (fastRollIn || currentLevel > 3) {
            sameColorBallCounter = static_cast<int>(boardRandom().unit() * (high - low) + low);
        } else if (static_cast<double>(boardRandom().unit()) > 0.4) {
            // The first levels favour longer runs.
            sameColorBallCounter = static_cast<int>(boardRandom().unit() * (high + low) * 0.5f + (high + low) * 0.5f);
        } else {
            sameColorBallCounter = static_cast<int>(boardRandom().unit() * (high - low) + low);
        }
        if (fastRollIn) {
            engine::log("sameColorBallCounter=%d", sameColorBallCounter);
        }
    }
    const int run = getSameColorBall(chain.get());
    Ball* rearmost = rearBall();
    const BallType rear = rearmost ? rearmost->ballType : Ball::getRandomBallType();
    if (run < sameColorBallCounter) {
        ball->ballType = rear;
    } else if (run == sameColorBallCounter) {
        sameColorBallCounter = 0;
        while (ball->ballType == rear) {
            ball->ballType = fastRollIn ? Ball::colorFromUnit(boardRandom().unit()) : Ball::getRandomBallType();
        }
    }
}

void LevelManager::moveBallFastUpdate(float dt)
{
    if (rollInBallsLeft < 1) {
        unscheduleTick("moveBallFastUpdate");
        scheduleTick("moveBallNormalUpdate", &LevelManager::moveBallNormalUpdate, normalMotionInterval());
        fastRollElapsed = 0.0f;
        return;
    }
    int steps = kRollInSteps;
    if (rollInBallsLeft <= kRollInSteps) {
        // The last balls brake from 12 steps a tick to 1 within 1.375 s.
        fastRollElapsed += dt;
        steps = std::max(1, static_cast<int>(kRollInSteps - static_cast<double>(fastRollElapsed) * 8.0));
    }
    engine::log("ballRollingNum=%d len=%d,stepsToMove=%d,timeElapsed=%f", rollInBallsLeft, chain->GetLength(), steps,
                static_cast<double>(fastRollElapsed));

    // The rear group moves; a ball that overlaps the one behind it is spaced as it goes.
    const Ball* behind = nullptr;
    for (MyNode* node = chain->first(); node; node = node->next) {
        Ball* ball = node->ball;
        int p = ball->positionInCurve + steps;
        if (behind) {
            p = std::max(p, behind->positionInCurve + kSpacing);
        }
        ball->setCurrentPositionInCurve(std::min(p, lastIndex()));
        if (node->next && node->next->ball->positionInCurve - ball->positionInCurve > kSpacing) {
            break;
        }
        behind = ball;
    }

    // A chain that an effect emptied is fed anew from the start.
    Ball* rear = rearBall();
    if (rear && rear->positionInCurve <= kFeedGap) {
        return;
    }
    ballsLeftToEnter -= 1;
    rollInBallsLeft -= 1;
    Ball* ball = Ball::create();
    engine::log("balltype=%d", static_cast<int>(ball->ballType));
    chooseFeedColor(ball, true);
    engine::log("after that balltype=%d", static_cast<int>(ball->ballType));
    ball->positionInCurve = rear ? rear->positionInCurve - kSpacing : 0;
    chain->InsertNode(ball);
    ball->setPosition(parkingPosition);
    if (engine::Node* boardNode = scene().boardNode()) {
        boardNode->addChild(ball, board::kBallZOrder);
    }
}

void LevelManager::moveBallNormalUpdate(float dt)
{
    if (pauseTimeLeft > 0.0f) {
        pauseTimeLeft -= dt;
        // Nothing moves on, but balls that overlap are still spaced.
        spaceFrom(chain->first());
        return;
    }
    if (functionBallCooldown > 0.0f) {
        functionBallCooldown -= dt;
    }
    if (chain->isEmpty() && ballsLeftToEnter <= 0) {
        if (finishing || ballsLeftToEnter != 0) {
            return;
        }
        startWinSweep();
        return;
    }

    if (moveBackwardSteps > 0 && chain->GetLength() >= 3) {
        moveBackwardSteps -= kBackwardStepsPerTick;
        engine::log("moveBackwardSteps = %d", moveBackwardSteps);
        pushBallFrom(rearBall(), -kBackwardStepsPerTick);
    } else {
        moveBackwardSteps = 0;
        if (!chain->isEmpty()) {
            pushBallFrom(rearBall(), 1);
        }
        if (functionBallCooldown <= 0.0f) {
            drawPowerUpEvent();
        }
    }
    feedOrPlaceTailMarker();
}

void LevelManager::drawPowerUpEvent()
{
    const float r = boardRandom().unit();
    const int length = chain->GetLength();
    if (r <= 0.5f && length >= 10) {
        functionBallCooldown = 10.0f;
        generateFunctionBall(Ball::getRandomFunctionBallType());
    } else if (static_cast<double>(r) <= 0.55 && length >= 10) {
        functionBallCooldown = 14.0f;
        const float sign = boardRandom().unit() > 0.5f ? 1.0f : -1.0f;
        const float offset = sign * boardRandom().unit() * 200.0f;
        const engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size size = director->getVisibleSize();
        // On the diagonal through the centre of the screen.
        const engine::Vec2 drop{origin.x + size.width * 0.5f + offset, origin.y + size.height * 0.5f + offset};
        dropFunctionBall(Ball::getRandomFunctionBallType(), drop);
    } else {
        functionBallCooldown = 10.0f;
    }
}

void LevelManager::feedOrPlaceTailMarker()
{
    Ball* rear = rearBall();
    if (ballsLeftToEnter > 0 && (!rear || rear->positionInCurve > kFeedGap)) {
        ballsLeftToEnter -= 1;
        Ball* ball = getBallFromCachedBallArray(kBallTypeNone);
        chooseFeedColor(ball, false);
        chain->InsertNode(ball);
        return;
    }
    if (ballsLeftToEnter == 0 && !tailMarker()) {
        placeTailMarker();
    }
}

void LevelManager::pushBallFrom(Ball* ball, int steps)
{
    MyNode* start = chain ? chain->GetNode(ball) : nullptr;
    if (!start) {
        return;
    }
    MyNode* front = closeUpGroup(start);
    // Balls further ahead never overlap; larger gaps stay.
    spaceFrom(front);
    if (steps < 0 && start->prev != chain->head) {
        // Pulled back no further than onto the ball behind.
        const int room = start->prev->ball->positionInCurve + kSpacing - ball->positionInCurve;
        steps = std::max(steps, std::min(0, room));
    }
    moveGroup(start, front, steps);
    moveTailMarkerAfterPush(ball, steps);
    updateDangerWarning();
    rollOutIfAtHole();
}

MyNode* LevelManager::closeUpGroup(MyNode* start)
{
    const int last = lastIndex();
    MyNode* front = start;
    while (front->next) {
        Ball* current = front->ball;
        Ball* next = front->next->ball;
        const int gap = next->positionInCurve - current->positionInCurve;
        if (gap > kSpacing) {
            break;
        }
        if (gap < kSpacing) {
            next->setCurrentPositionInCurve(std::min(current->positionInCurve + kSpacing, last));
        }
        front = front->next;
    }
    return front;
}

void LevelManager::moveGroup(MyNode* start, MyNode* front, int steps)
{
    const int last = lastIndex();
    for (MyNode* node = start; node != front;) {
        MyNode* next = node->next;
        const int p = node->ball->positionInCurve + steps;
        if (p < 0) {
            removeFromGame(node);
            engine::log("remove balls because of move backwards");
        } else {
            node->ball->setCurrentPositionInCurve(std::min(p, last));
        }
        node = next;
    }
    const int p = front->ball->positionInCurve + steps;
    if (p < 0) {
        removeFromGame(front);
    } else {
        front->ball->setCurrentPositionInCurve(std::min(p, last));
        // A group pushed onto the one ahead pushes it on rather than passing it.
        spaceFrom(front);
    }
}

void LevelManager::moveTailMarkerAfterPush(const Ball* pushed, int steps)
{
    Ball* marker = tailMarker();
    Ball* rear = rearBall();
    if (!marker || !rear) {
        return;
    }
    const int r = rear->positionInCurve;
    if (marker->positionInCurve < 0) {
        if (r > kFeedGap) {
            engine::log(
                "only once 0 for "
                "head.................................................................................");
            marker->setCurrentPositionInCurve(r - kSpacing);
        }
    } else if (pushed == rear) {
        if (r - marker->positionInCurve <= kFeedGap) {
            if (r > kFeedGap) {
                engine::log(
                    "only once for "
                    "head.................................................................................");
                marker->setCurrentPositionInCurve(r - kSpacing);
            } else {
                moveTailMarkerBy(steps);
            }
        } else if (!(steps < 0 && moveBackwardSteps == 0)) {
            // A gap-closing pull-back leaves the marker where it is.
            moveTailMarkerBy(steps);
        }
    }
}

void LevelManager::rollOutIfAtHole()
{
    Ball* head = frontBall();
    if (head && head->positionInCurve >= lastIndex() + 1 - kHoleZone) {
        rollingOut = true;
        if (shooter) {
            shooter->canShoot = false;
        }
        unscheduleTick("moveBallNormalUpdate");
        scheduleTick("ballRollingOut", &LevelManager::ballRollingOut, 1.0f / 60.0f);
    }
}

void LevelManager::spaceFrom(MyNode* node)
{
    const int last = lastIndex();
    for (; node && node->next; node = node->next) {
        Ball* next = node->next->ball;
        if (next->positionInCurve - node->ball->positionInCurve < kSpacing) {
            next->setCurrentPositionInCurve(std::min(node->ball->positionInCurve + kSpacing, last));
        }
    }
}

void LevelManager::updateDangerWarning()
{
    Ball* head = frontBall();
    if (!head || !scene().boardNode()) {
        return;
    }
    const int n = static_cast<int>(curvePoints.size());
    if (!dangerMask && head->positionInCurve >= n - kDangerShow) {
        warned = true;
        dangerMask = scene().showDangerMask(curvePoints.back().position);
        scene().stopMusic();
        scene().playMusic(board::kUrgentMusic);
    } else if (dangerMask && head->positionInCurve < n - kDangerHide) {
        scene().hideDangerMask(dangerMask);
        dangerMask = nullptr;
        scene().stopMusic();
        scene().playMusic(board::kLevelMusic);
    }
}

void LevelManager::addToBallAttracted(Ball* ball)
{
    engine::log("addToBallAttracted invoked!");
    attractedBalls->InsertNode(ball);
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { doAttractBall(dt); }, this, 0.0f, 0,
                                                              0.2f, false, "doAttractBall");
}

void LevelManager::doAttractBall(float)
{
    scheduleTick("attractBallUpdate", &LevelManager::attractBallUpdate, 1.0f / 60.0f);
}

void LevelManager::doAttractBallAnyway()
{
    if (!chain || chain->isEmpty()) {
        return;
    }
    for (MyNode* behind = chain->head; behind->next; behind = behind->next) {
        if (!behind->ball) {
            continue;
        }
        Ball* ahead = behind->next->ball;
        if (ahead->positionInCurve - behind->ball->positionInCurve > kSpacing) {
            attractedBalls->InsertNode(ahead);
        }
    }
    if (!attractedBalls->isEmpty()) {
        attractAnyway = true;
        scheduleTick("attractBallUpdate", &LevelManager::attractBallUpdate, 1.0f / 60.0f);
    } else if (backwardPending) {
        backwardPending = false;
        moveBackwardSteps = kBackwardSteps;
    }
}

void LevelManager::doAttractBallCheck()
{
    if (!chain || chain->isEmpty()) {
        return;
    }
    Ball* marker = tailMarker();
    Ball* rear = rearBall();
    if (marker && rear->positionInCurve - marker->positionInCurve > kSpacing) {
        addToBallAttracted(rear);
    }
    for (MyNode* node = chain->first(); node && node->next; node = node->next) {
        Ball* behind = node->ball;
        Ball* ahead = node->next->ball;
        if (ahead->positionInCurve - behind->positionInCurve > kSpacing && ahead->ballType == behind->ballType) {
            attractedBalls->InsertNode(ahead);
        }
    }
    if (!attractedBalls->isEmpty()) {
        attractAnyway = true;
        scheduleTick("attractBallUpdate", &LevelManager::attractBallUpdate, 1.0f / 60.0f);
    }
}

void LevelManager::attractBallUpdate(float)
{
    if (attractedBalls->isEmpty()) {
        unscheduleTick("attractBallUpdate");
        return;
    }
    // Pushing and clearing below change both lists; work from a snapshot and look every
    // entry up again before touching its ball.
    std::vector<Ball*> entries;
    for (MyNode* entry = attractedBalls->first(); entry; entry = entry->next) {
        entries.push_back(entry->ball);
    }
    for (Ball* ball : entries) {
        MyNode* entry = attractedBalls->GetNode(ball);
        if (!entry) {
            continue;
        }
        MyNode* node = chain->GetNode(ball);
        const bool keep = node && (node->prev == chain->head ||
                                   (node->prev->ball && node->prev->ball->ballType == ball->ballType) || attractAnyway);
        if (!keep) {
            attractedBalls->DeleteNode(entry);
            continue;
        }
        pullBack(ball);
    }
}

void LevelManager::pullBack(Ball* ball)
{
    pushBallFrom(ball, -kAttractSteps);
    MyNode* node = chain->GetNode(ball);
    if (!node || !node->prev->ball) {
        return;
    }
    Ball* behind = node->prev->ball;
    if (ball->positionInCurve - behind->positionInCurve > kSpacing) {
        return;
    }
    // The gap has closed.
    playSound("sound/collision.mp3");
    if (MyNode* closed = attractedBalls->GetNode(ball)) {
        attractedBalls->DeleteNode(closed);
    }
    if (attractedBalls->isEmpty()) {
        attractAnyway = false;
        if (backwardPending) {
            backwardPending = false;
            moveBackwardSteps = kBackwardSteps;
        }
        unscheduleTick("attractBallUpdate");
    }
    if (ball->ballType == behind->ballType) {
        clearCheck(node->prev, true);
    }
}

void LevelManager::ballRollingOut(float)
{
    if (shooter) {
        shooter->canShoot = false;
    }
    if (!tailMarker()) {
        placeTailMarker();
    }
    // An effect may take the last balls before they reach the hole: the level is lost all the
    // same, and ends.
    if (chain->isEmpty() || !rollChainIntoHole()) {
        unscheduleTick("ballRollingOut");
        unscheduleTick("checkFlyingBallUpdate");
        gameOver(0.0f);
        return;
    }
    // The walk runs from the front, so a ball may have advanced onto one ahead that waited at
    // a gap: that one is pushed on now, not a tick later.
    spaceFrom(chain->first());
    rollTailMarkerOut();
}

bool LevelManager::rollChainIntoHole()
{
    const int last = lastIndex();
    for (MyNode* node = chain->last(); node && node != chain->head;) {
        MyNode* behind = node->prev;
        Ball* ball = node->ball;
        if (ball->positionInCurve >= last + 1 - kHoleZone) {
            ball->shrink();
            chain->DeleteNode(node);
            if (chain->isEmpty()) {
                return false;
            }
        } else {
            rollBallOut(ball, behind);
        }
        node = behind;
    }
    return true;
}

void LevelManager::rollBallOut(Ball* ball, MyNode* behind)
{
    const int last = lastIndex();
    if (behind != chain->head && ball->positionInCurve - behind->ball->positionInCurve <= kFeedGap) {
        Ball* rear = behind->ball;
        if (rear->positionInCurve + kFeedGap < last) {
            ball->setCurrentPositionInCurve(rear->positionInCurve + kSpacing);
        } else {
            ball->setCurrentPositionInCurve(last);
            if (ball->positionInCurve - rear->positionInCurve <= kFeedGap) {
                rear->setCurrentPositionInCurve(ball->positionInCurve - kSpacing);
            }
        }
    }
    // Touching balls are pushed on by those behind, the tail marker last of all.
    Ball* pusher = behind->ball;
    if (pusher && ball->positionInCurve - pusher->positionInCurve <= kSpacing && ball->positionInCurve + 5 < last) {
        ball->setCurrentPositionInCurve(ball->positionInCurve + kRollOutSteps);
    }
}

void LevelManager::rollTailMarkerOut()
{
    const int last = lastIndex();
    Ball* marker = tailMarker();
    if (marker->positionInCurve + 7 >= last) {
        // Shrinks once; the held reference keeps the marker valid until the level goes.
        if (marker->getParent() && marker->getNumberOfRunningActions() == 0) {
            marker->shrink();
        }
    } else if (marker->positionInCurve >= 0) {
        marker->setCurrentPositionInCurve(std::min(marker->positionInCurve + kRollOutSteps, last));
    } else if (Ball* rear = rearBall(); rear && rear->positionInCurve > kFeedGap) {
        marker->setCurrentPositionInCurve(rear->positionInCurve - kSpacing);
    }
}

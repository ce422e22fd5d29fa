#include "gameplay/AutoPlayer.h"

#include "gameplay/Ball.h"
#include "gameplay/DLinkList.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Shooter.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

#include <cmath>

namespace {

constexpr float kFlightSpeed = 35.0f;
constexpr float kBallDiameter = 56.0f;
// A shot passing closer than this to a ball's centre meets it.
constexpr float kHitReach = 30.0f;
constexpr float kSwapOffset = 20.0f;

bool onBoard(const engine::Vec2& p)
{
    return p.x > 20.0f && p.x < 1260.0f && p.y > 20.0f && p.y < 700.0f;
}

}  // namespace

AutoPlayer::AutoPlayer()
{
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float dt) { tick(dt); });
}

AutoPlayer::~AutoPlayer()
{
    // The scheduled callback holds this, so it must be gone before the object is.
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void AutoPlayer::tap(const engine::Vec2& at)
{
    engine::Director::getInstance()->getEventDispatcher()->queueTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
    // Marks the touch as open; the next tick ends it at the same point, which completes the tap.
    _touchDown = true;
    _touchAt = at;
    _cooldown = kTapGapFrames;
}

void AutoPlayer::measureSpeed(const LevelManager& manager)
{
    if (!manager.chain) {
        return;
    }
    std::map<const Ball*, int> positions;
    float moved = 0.0f;
    int seen = 0;
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        positions[ball] = ball->positionInCurve;
        if (auto last = _lastPositions.find(ball); last != _lastPositions.end()) {
            moved += static_cast<float>(ball->positionInCurve - last->second);
            ++seen;
        }
    }
    if (seen > 0) {
        _chainSpeed = 0.8f * _chainSpeed + 0.2f * (moved / static_cast<float>(seen));
    }
    _lastPositions = std::move(positions);
}

engine::Vec2 AutoPlayer::leadPoint(const LevelManager& manager, const Ball* ball, const engine::Vec2& from) const
{
    const int last = static_cast<int>(manager.curvePoints.size()) - 1;
    engine::Vec2 aim = ball->getPosition();
    for (int pass = 0; pass < 2; ++pass) {
        const float frames = (aim - from).length() / kFlightSpeed;
        const int ahead = ball->positionInCurve + static_cast<int>(std::lround(_chainSpeed * frames));
        if (ahead >= 0 && ahead <= last) {
            aim = manager.curvePoints[static_cast<std::size_t>(ahead)].position;
        }
    }
    return aim;
}

const Ball* AutoPlayer::firstHit(const LevelManager& manager, const engine::Vec2& from, const engine::Vec2& aim) const
{
    const engine::Vec2 ray = aim - from;
    const float length = ray.length();
    if (length < 1.0f) {
        return nullptr;
    }
    const engine::Vec2 dir = ray * (1.0f / length);
    const Ball* best = nullptr;
    float bestAlong = 1e9f;
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        if (!isColorBallType(ball->ballType) || manager.isUnderCrossSection(ball)) {
            continue;
        }
        const engine::Vec2 to = ball->getPosition() - from;
        const float along = to.x * dir.x + to.y * dir.y;
        const float across = std::fabs(to.x * dir.y - to.y * dir.x);
        if (along > kBallDiameter && across < kHitReach && along < bestAlong) {
            bestAlong = along;
            best = ball;
        }
    }
    return best;
}

AutoPlayer::Shot AutoPlayer::bestShot(const LevelManager& manager, int type) const
{
    Shot best;
    const engine::Vec2 from = manager.shooter->getPosition();
    MyNode* node = manager.chain->first();
    while (node) {
        // One run of equal colours: [node, end).
        MyNode* end = node->next;
        int length = 1;
        while (end && end->ball->ballType == node->ball->ballType) {
            ++length;
            end = end->next;
        }
        if (node->ball->ballType == type) {
            for (MyNode* member = node; member != end; member = member->next) {
                const Ball* ball = member->ball;
                if (!onBoard(ball->getPosition()) || manager.isUnderCrossSection(ball)) {
                    continue;
                }
                const engine::Vec2 aim = leadPoint(manager, ball, from);
                const Ball* hit = firstHit(manager, from, aim);
                if (!hit || hit->ballType != type) {
                    continue;
                }
                const int score = length + 1;
                if (score > best.runLength || (score == best.runLength && ball->positionInCurve > best.position)) {
                    best = {aim, score, ball->positionInCurve};
                }
                break;
            }
        }
        node = end;
    }
    return best;
}

void AutoPlayer::tick(float)
{
    if (_touchDown) {
        engine::Director::getInstance()->getEventDispatcher()->queueTouch(engine::EventTouch::EventCode::ENDED, 0,
                                                                          _touchAt);
        _touchDown = false;
    }
    LevelManager* manager = LevelManager::existingLevelManager();
    if (!manager || !manager->shooter || !manager->chain || manager->gameState != kGameStatePlaying) {
        return;
    }
    measureSpeed(*manager);
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    const Shooter* shooter = manager->shooter;
    if (!shooter->canShoot || !shooter->currentBall || manager->chain->isEmpty()) {
        return;
    }
    const engine::Vec2 from = shooter->getPosition();
    const Shot now = bestShot(*manager, shooter->currentBall->ballType);
    const Shot next = shooter->nextBall && !_swappedLast ? bestShot(*manager, shooter->nextBall->ballType) : Shot{};
    if (now.runLength >= 3 || (now.runLength > 0 && next.runLength < 3)) {
        tap(now.aim);
        ++_shots;
        _swappedLast = false;
        return;
    }
    if (next.runLength > now.runLength) {
        tap(from + engine::Vec2{kSwapOffset, 0.0f});
        ++_swaps;
        _swappedLast = true;
        return;
    }
    // Nothing matches: the rear of the chain, where a stray ball does least harm.
    const Ball* rear = nullptr;
    for (MyNode* node = manager->chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        if (isColorBallType(ball->ballType) && onBoard(ball->getPosition()) && !manager->isUnderCrossSection(ball) &&
            (!rear || ball->positionInCurve < rear->positionInCurve)) {
            rear = ball;
        }
    }
    if (rear) {
        tap(leadPoint(*manager, rear, from));
        ++_shots;
        _swappedLast = false;
    }
}

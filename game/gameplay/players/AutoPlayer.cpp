#include "gameplay/players/AutoPlayer.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/scene/GameLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using board::breaksRuns;
using board::kFlightBottom;
using board::kFlightLeft;
using board::kFlightRight;
using board::kFlightSpeed;
using board::kFlightTop;
using board::kHitReach;
using board::kMuzzleOffset;
using board::kNeighbourReach;
using board::kRunGap;
using board::kTightRoom;
constexpr int kSpacing = board::kBallSpacing;
// The tap goes out one frame before the ball does.
constexpr float kFireDelayFrames = 1.0f;
constexpr float kTapDistance = AutoPlayer::kTapDistance;
// Aims beside a ball's centre, in curve positions, to pick the side the fired ball goes in.
constexpr int kSideAims[] = {0, 11, -11};
// What a swap costs against firing at once: the taps and the reload in between.
constexpr float kSwapCost = 15.0f;

// Values of shot outcomes; a run of three or more is worth most.
constexpr float kClearValue = 100.0f;
// Below a pair: what a struck function ball does depends on its kind, and the fired ball is
// spent on it.
constexpr float kFunctionValue = 10.0f;
constexpr float kPairValue = 20.0f;
constexpr float kMissValue = -5.0f;
constexpr float kStrayValue = -20.0f;

bool onBoard(const engine::Vec2& p)
{
    return AutoPlayer::isOnBoard(p);
}

bool inFlight(const engine::Vec2& p)
{
    return p.x >= kFlightLeft && p.y >= kFlightBottom && p.x <= kFlightRight && p.y <= kFlightTop;
}

// The point of the track at `position`, clamped onto it.
engine::Vec2 trackPoint(const std::vector<CurvePoint>& curve, int position)
{
    const int last = static_cast<int>(curve.size()) - 1;
    return curve[static_cast<std::size_t>(std::clamp(position, 0, last))].position;
}

engine::Vec2 unit(const engine::Vec2& v)
{
    const float length = v.length();
    return length > 0.0f ? v * (1.0f / length) : engine::Vec2{0.0f, -1.0f};
}

}  // namespace

bool AutoPlayer::isOnBoard(const engine::Vec2& p)
{
    return p.x > 20.0f && p.x < 1260.0f && p.y > 20.0f && p.y < 700.0f;
}

AutoPlayer::AutoPlayer()
{
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float dt) { tick(dt); });
}

AutoPlayer::~AutoPlayer()
{
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void AutoPlayer::tap(const engine::Vec2& at)
{
    engine::Director::getInstance()->getEventDispatcher()->queueTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
    _touchDown = true;
    _touchAt = at;
    _cooldown = kTapGapFrames;
}

void AutoPlayer::fire(const LevelManager& manager, const engine::Vec2& direction)
{
    tap(manager.shooter->getPosition() + direction * kTapDistance);
    ++_shots;
    _swappedLast = false;
}

void AutoPlayer::measureSpeeds(const LevelManager& manager)
{
    ++_frame;
    _chain.clear();
    float behindSpeed = 0.0f;
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        _chain.push_back(ball);
        Motion& motion = _motion[ball];
        const int moved = ball->positionInCurve - motion.position;
        if (motion.seenFrame == _frame - 1 && std::abs(moved) <= 12) {
            motion.speed = 0.6f * motion.speed + 0.4f * static_cast<float>(moved);
        } else {
            // New in the chain (or a pooled ball back again): it moves with the ball behind.
            motion.speed = behindSpeed;
        }
        motion.position = ball->positionInCurve;
        motion.seenFrame = _frame;
        behindSpeed = motion.speed;
    }
    if (_motion.size() > 4 * _chain.size() + 64) {
        std::erase_if(_motion, [this](const auto& entry) { return entry.second.seenFrame != _frame; });
    }
}

int AutoPlayer::predictedPosition(const Ball* ball, float frames) const
{
    const auto found = _motion.find(ball);
    const float speed = found != _motion.end() ? found->second.speed : 0.0f;
    return ball->positionInCurve + static_cast<int>(std::lround(speed * frames));
}

std::vector<int> AutoPlayer::ballsNearFlight(const LevelManager& manager, const engine::Vec2& from,
                                             const engine::Vec2& direction) const
{
    std::vector<int> near;
    for (int i = 0; i < static_cast<int>(_chain.size()); ++i) {
        const Ball* ball = _chain[static_cast<std::size_t>(i)];
        if (manager.isUnderCrossSection(ball)) {
            continue;
        }
        const engine::Vec2 to = trackPoint(manager.curvePoints, ball->positionInCurve) - from;
        const float along = to.x * direction.x + to.y * direction.y;
        const float across = std::fabs(to.x * direction.y - to.y * direction.x);
        if (across < kHitReach + 50.0f && along > -kHitReach) {
            near.push_back(i);
        }
    }
    return near;
}

AutoPlayer::Strike AutoPlayer::firstStrike(const LevelManager& manager, const engine::Vec2& from,
                                           const engine::Vec2& direction, const std::vector<int>& near) const
{
    Strike strike;
    strike.at = from;
    for (int k = 1; inFlight(strike.at) && strike.index < 0; ++k) {
        strike.at = from + direction * (kFlightSpeed * static_cast<float>(k));
        const float frames = static_cast<float>(k) + kFireDelayFrames;
        for (int i : near) {
            const int p = predictedPosition(_chain[static_cast<std::size_t>(i)], frames);
            if (trackPoint(manager.curvePoints, p).distance(strike.at) <= kHitReach) {
                strike.index = i;
                strike.position = p;
                strike.frames = k;
                break;
            }
        }
    }
    return strike;
}

bool AutoPlayer::meetsFunctionBall(const LevelManager& manager, const Strike& strike) const
{
    const int count = static_cast<int>(_chain.size());
    const Ball* hit = _chain[static_cast<std::size_t>(strike.index)];
    const Ball* behind = strike.index > 0 ? _chain[static_cast<std::size_t>(strike.index - 1)] : nullptr;
    const Ball* ahead = strike.index + 1 < count ? _chain[static_cast<std::size_t>(strike.index + 1)] : nullptr;
    auto nearFunction = [&](const Ball* neighbour) {
        return neighbour && Ball::isFunctionBall(neighbour) &&
               neighbour->getPosition().distance(strike.at) < kNeighbourReach;
    };
    return Ball::isFunctionBall(manager.shooter->currentBall) || Ball::isFunctionBall(hit) ||
           breaksRuns(hit->functionType) || nearFunction(behind) || nearFunction(ahead);
}

// The struck ball's side touches the fired ball; the other neighbour joins only when it is pushed
// along or lies within a run's gap.
int AutoPlayer::runJoined(int struck, int side, int type) const
{
    const int count = static_cast<int>(_chain.size());
    auto position = [&](int i) { return _chain[static_cast<std::size_t>(i)]->positionInCurve; };
    auto matches = [&](int i) {
        const Ball* ball = _chain[static_cast<std::size_t>(i)];
        return ball->ballType == type && !breaksRuns(ball->functionType);
    };
    auto countFrom = [&](int i, int step) {
        int n = 0;
        for (int j = i; j >= 0 && j < count && matches(j); j += step) {
            if (j != i && std::abs(position(j) - position(j - step)) > kRunGap) {
                break;
            }
            ++n;
        }
        return n;
    };
    auto joinsAcross = [&](int gap) { return gap <= kTightRoom || gap - kSpacing <= kRunGap; };
    const int hp = position(struck);
    int run = 1;
    if (side == 1) {
        run += countFrom(struck, -1);
        if (struck + 1 < count && joinsAcross(position(struck + 1) - hp)) {
            run += countFrom(struck + 1, 1);
        }
    } else {
        run += countFrom(struck, 1);
        if (struck > 0 && joinsAcross(hp - position(struck - 1))) {
            run += countFrom(struck - 1, -1);
        }
    }
    return run;
}

AutoPlayer::Outcome AutoPlayer::play(const LevelManager& manager, const engine::Vec2& direction, int type) const
{
    Outcome outcome;
    const engine::Vec2 from = manager.shooter->getPosition() + direction * kMuzzleOffset;
    const std::vector<int> near = ballsNearFlight(manager, from, direction);
    if (near.empty()) {
        return outcome;
    }
    const Strike strike = firstStrike(manager, from, direction, near);
    if (strike.index < 0) {
        return outcome;
    }
    outcome.frames = strike.frames;
    outcome.hit = _chain[static_cast<std::size_t>(strike.index)];
    if (meetsFunctionBall(manager, strike)) {
        outcome.functionBall = true;
        return outcome;
    }
    // Back along the flight line to touching, then the nearer neighbour's side.
    const auto& curve = manager.curvePoints;
    const engine::Vec2 centre = trackPoint(curve, strike.position);
    const engine::Vec2 touching = strike.at - direction * (kHitReach - strike.at.distance(centre));
    outcome.side = touching.distance(trackPoint(curve, strike.position - kSpacing)) >
                           touching.distance(trackPoint(curve, strike.position + kSpacing))
                       ? 1
                       : 0;
    outcome.run = runJoined(strike.index, outcome.side, type);
    return outcome;
}

float AutoPlayer::valueOf(const LevelManager& manager, const Outcome& outcome) const
{
    if (!outcome.hit) {
        return kMissValue;
    }
    // Nearer the hole, a clear matters more and a stray ball harms more.
    const float danger = static_cast<float>(outcome.hit->positionInCurve) /
                         static_cast<float>(std::max<std::size_t>(manager.curvePoints.size(), 1));
    if (outcome.functionBall) {
        return kFunctionValue + 5.0f * danger;
    }
    if (outcome.run >= 3) {
        return kClearValue + 15.0f * static_cast<float>(outcome.run - 3) + 40.0f * danger;
    }
    if (outcome.run == 2) {
        return kPairValue + 10.0f * danger;
    }
    return kStrayValue - 30.0f * danger;
}

AutoPlayer::Shot AutoPlayer::bestShot(const LevelManager& manager, int type) const
{
    Shot best;
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const auto& curve = manager.curvePoints;
    const int last = static_cast<int>(curve.size()) - 1;
    const bool firedFunction = Ball::isFunctionBall(manager.shooter->currentBall);
    for (const Ball* ball : _chain) {
        if (!(ball->ballType == type || Ball::isFunctionBall(ball) || firedFunction) || !onBoard(ball->getPosition()) ||
            manager.isUnderCrossSection(ball)) {
            continue;
        }
        for (int offset : kSideAims) {
            // Lead the aim by the flight to where the ball will be.
            engine::Vec2 aim = ball->getPosition();
            for (int pass = 0; pass < 2; ++pass) {
                const float frames = (aim.distance(pivot) - kMuzzleOffset) / kFlightSpeed + kFireDelayFrames;
                aim = curve[static_cast<std::size_t>(std::clamp(predictedPosition(ball, frames) + offset, 0, last))]
                          .position;
            }
            const engine::Vec2 direction = unit(aim - pivot);
            const Outcome outcome = play(manager, direction, type);
            const float value = valueOf(manager, outcome);
            if (value > best.value) {
                best = {direction, value, outcome};
            }
        }
    }
    return best;
}

AutoPlayer::Shot AutoPlayer::harmlessShot(const LevelManager& manager, int type) const
{
    Shot best;
    // Off the chain altogether, if some line is clear.
    for (int step = 0; step < 36; ++step) {
        const float angle = static_cast<float>(step) * 10.0f * std::numbers::pi_v<float> / 180.0f;
        const engine::Vec2 direction{std::cos(angle), std::sin(angle)};
        const Outcome outcome = play(manager, direction, type);
        const float value = valueOf(manager, outcome);
        if (value > best.value) {
            best = {direction, value, outcome};
            if (!outcome.hit) {
                return best;
            }
        }
    }
    // Otherwise the rear of the chain, where a stray ball does least harm.
    for (const Ball* ball : _chain) {
        if (onBoard(ball->getPosition()) && !manager.isUnderCrossSection(ball)) {
            const engine::Vec2 direction = unit(ball->getPosition() - manager.shooter->getPosition());
            const Outcome outcome = play(manager, direction, type);
            const float value = valueOf(manager, outcome);
            if (value > best.value) {
                best = {direction, value, outcome};
            }
            break;
        }
    }
    return best;
}

bool AutoPlayer::collectGiftBox(const LevelManager& manager)
{
    // Only while the launcher reloads: the same tap reaches the board, which then cannot fire.
    if (!manager.gameLayer || manager.shooter->canShoot) {
        return false;
    }
    const engine::Node* box = manager.gameLayer->getChildByTag(LevelManager::GiftBoxTag);
    if (!box || box->getChildren().empty()) {
        return false;
    }
    const engine::Vec2 at = box->getChildren().front()->convertToWorldSpaceAR({0.0f, 0.0f});
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const bool nearLauncher = std::fabs(at.x - pivot.x) <= GameLayer::kSwapReach + 10.0f &&
                              std::fabs(at.y - pivot.y) <= GameLayer::kSwapReach + 10.0f;
    if (!onBoard(at) || nearLauncher) {
        return false;
    }
    tap(at);
    ++_boxes;
    return true;
}

bool AutoPlayer::readyToShoot(const LevelManager& manager)
{
    const Shooter* shooter = manager.shooter;
    if (!shooter->canShoot || !shooter->currentBall || manager.chain->isEmpty() || manager.curvePoints.empty()) {
        return false;
    }
    // Once every ball has entered, a shot still on its way can outlive the run it was meant for
    // and bring back a colour the last clear took, again and again: it lands first.
    return manager.ballsLeftToEnter > 0 || (manager.flyingBalls->isEmpty() && manager.slidingBalls.empty());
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
    measureSpeeds(*manager);
    if (collectGiftBox(*manager)) {
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (!readyToShoot(*manager)) {
        return;
    }
    playTurn(*manager);
}

AutoPlayer::Shot AutoPlayer::shotAfterSwap(const LevelManager& manager) const
{
    const Shooter* shooter = manager.shooter;
    Shot next;
    if (shooter->nextBall && !_swappedLast && !Ball::isFunctionBall(shooter->currentBall)) {
        next = bestShot(manager, shooter->nextBall->ballType);
        next.value -= kSwapCost;
    }
    return next;
}

void AutoPlayer::playTurn(const LevelManager& manager)
{
    const Shooter* shooter = manager.shooter;
    const Shot now = bestShot(manager, shooter->currentBall->ballType);
    const Shot next = shotAfterSwap(manager);
    if (next.value > now.value && next.value >= kPairValue - kSwapCost) {
        tap(shooter->getPosition() + engine::Vec2{kSwapTapOffset, 0.0f});
        ++_swaps;
        _swappedLast = true;
        return;
    }
    if (now.value >= kPairValue) {
        fire(manager, now.direction);
        return;
    }
    const Shot harmless = harmlessShot(manager, shooter->currentBall->ballType);
    fire(manager, harmless.value > now.value ? harmless.direction : now.direction);
}

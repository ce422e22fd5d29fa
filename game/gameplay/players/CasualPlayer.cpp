#include "gameplay/players/CasualPlayer.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kFramesPerSecond = 60.0f;

bool isPlainColour(const Ball* ball)
{
    return isColorBallType(ball->ballType) && !Ball::isFunctionBall(ball);
}

// Whether the straight line from the launcher to `target` passes clear of every other chain
// ball: what a person sees at a glance, not a prediction.
bool inClearView(const LevelManager& manager, const Ball* target)
{
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const engine::Vec2 to = target->getPosition() - pivot;
    const float length = to.length();
    if (length <= 0.0f) {
        return true;
    }
    const engine::Vec2 along = to * (1.0f / length);
    const float diameter = board::kBallDiameter;
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        if (ball == target || !AutoPlayer::isOnBoard(ball->getPosition())) {
            continue;
        }
        const engine::Vec2 d = ball->getPosition() - pivot;
        const float ahead = d.x * along.x + d.y * along.y;
        const float across = std::fabs(d.x * along.y - d.y * along.x);
        if (ahead > 0.0f && ahead < length - diameter && across < diameter) {
            return false;
        }
    }
    return true;
}

}  // namespace

CasualPlayer::CasualPlayer(std::uint32_t seed, const Model& model) : _model(model), _rng(seed)
{
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float dt) { tick(dt); });
}

CasualPlayer::~CasualPlayer()
{
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

float CasualPlayer::uniform()
{
    // From the raw engine output, so every standard library draws the same numbers.
    return static_cast<float>(_rng() >> 8) / static_cast<float>(1u << 24);
}

float CasualPlayer::normal()
{
    // Box-Muller, for the same reason.
    const float u = 1.0f - uniform();
    const float v = uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * static_cast<float>(board::kPi) * v);
}

int CasualPlayer::reactionFrames()
{
    const float seconds =
        _model.reactionSeconds[0] + (_model.reactionSeconds[1] - _model.reactionSeconds[0]) * uniform();
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

void CasualPlayer::tap(float x, float y)
{
    engine::Director::getInstance()->getEventDispatcher()->queueTouch(engine::EventTouch::EventCode::BEGAN, 0, {x, y});
    _touchDown = true;
    _touchX = x;
    _touchY = y;
}

const Ball* CasualPlayer::chooseTarget(const LevelManager& manager, int type)
{
    if (!isColorBallType(type) || !manager.chain || !manager.shooter) {
        return nullptr;
    }
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const Ball* best = nullptr;
    bool bestIsPair = false;
    float bestDistance = std::numeric_limits<float>::max();
    // Runs of the colour along the chain: the nearest ball of each, and whether it is a pair.
    MyNode* node = manager.chain->first();
    while (node) {
        if (!isPlainColour(node->ball) || node->ball->ballType != type) {
            node = node->next;
            continue;
        }
        int length = 0;
        const Ball* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        const Ball* previous = nullptr;
        for (; node && isPlainColour(node->ball) && node->ball->ballType == type &&
               (!previous || node->ball->positionInCurve - previous->positionInCurve <= board::kRunGap);
             node = node->next) {
            const Ball* ball = node->ball;
            ++length;
            previous = ball;
            if (!AutoPlayer::isOnBoard(ball->getPosition()) || manager.isUnderCrossSection(ball)) {
                continue;
            }
            const float d = ball->getPosition().distance(pivot);
            if (d < nearestDistance && inClearView(manager, ball)) {
                nearestDistance = d;
                nearest = ball;
            }
        }
        if (!nearest) {
            continue;
        }
        const bool pair = length >= 2;
        if ((pair && !bestIsPair) || (pair == bestIsPair && nearestDistance < bestDistance)) {
            best = nearest;
            bestIsPair = pair;
            bestDistance = nearestDistance;
        }
    }
    return best;
}

const Ball* CasualPlayer::nearestBall(const LevelManager& manager)
{
    if (!manager.chain || !manager.shooter) {
        return nullptr;
    }
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const Ball* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        if (!AutoPlayer::isOnBoard(ball->getPosition()) || manager.isUnderCrossSection(ball)) {
            continue;
        }
        const float d = ball->getPosition().distance(pivot);
        if (d < bestDistance) {
            bestDistance = d;
            best = ball;
        }
    }
    return best;
}

void CasualPlayer::aimAndFire(const LevelManager& manager, const Ball* target)
{
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const engine::Vec2 to = target->getPosition() - pivot;
    const float angle =
        std::atan2(to.y, to.x) + _model.aimErrorDegrees * normal() * static_cast<float>(board::kPi) / 180.0f;
    tap(pivot.x + std::cos(angle) * AutoPlayer::kTapDistance, pivot.y + std::sin(angle) * AutoPlayer::kTapDistance);
    ++_shots;
    _swappedLast = false;
}

bool CasualPlayer::reachForPowerUp(const LevelManager& manager)
{
    if (!manager.dangerMask || !manager.gameLayer || Ball::isFunctionBall(manager.shooter->currentBall) ||
        _frame - _lastPowerUpFrame < std::lround(_model.powerUpGapSeconds * kFramesPerSecond)) {
        return false;
    }
    const LayerFunctionBallPanel* panel = manager.gameLayer->getFunctionBallPanel();
    if (!panel) {
        return false;
    }
    for (const powerups::PowerUp* rescue : powerups::inRescueOrder()) {
        const engine::Vec2 at = panel->getFunctionBallPosition(rescue->kind);
        if (at.x != 0.0f || at.y != 0.0f) {
            tap(at.x, at.y);
            _lastPowerUpFrame = _frame;
            return true;
        }
    }
    return false;
}

void CasualPlayer::tick(float)
{
    ++_frame;
    if (_touchDown) {
        engine::Director::getInstance()->getEventDispatcher()->queueTouch(engine::EventTouch::EventCode::ENDED, 0,
                                                                          {_touchX, _touchY});
        _touchDown = false;
    }
    LevelManager* manager = LevelManager::existingLevelManager();
    if (!manager || !manager->shooter || !manager->chain || manager->gameState != kGameStatePlaying) {
        _waitFrames = -1;
        return;
    }
    const Shooter* shooter = manager->shooter;
    if (!shooter->canShoot || !shooter->currentBall || manager->chain->isEmpty()) {
        _waitFrames = -1;
        return;
    }
    if (_waitFrames < 0) {
        _waitFrames = reactionFrames();
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    _waitFrames = -1;
    if (reachForPowerUp(*manager)) {
        return;
    }
    if (const Ball* target = chooseTarget(*manager, shooter->currentBall->ballType)) {
        aimAndFire(*manager, target);
        return;
    }
    const bool nextMatches = shooter->nextBall && !Ball::isFunctionBall(shooter->currentBall) &&
                             chooseTarget(*manager, shooter->nextBall->ballType) != nullptr;
    if (nextMatches && !_swappedLast && uniform() < _model.swapChance) {
        const engine::Vec2 pivot = shooter->getPosition();
        tap(pivot.x + AutoPlayer::kSwapTapOffset, pivot.y);
        ++_swaps;
        _swappedLast = true;
        return;
    }
    if (const Ball* target = nearestBall(*manager)) {
        aimAndFire(*manager, target);
    }
}

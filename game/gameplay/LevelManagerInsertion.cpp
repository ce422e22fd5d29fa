// Fired balls and matching: the flying-ball check, the match check, clearing a run and the
// score pop-up.
#include "gameplay/LevelManager.h"

#include "gameplay/Ball.h"
#include "gameplay/GameLayer.h"
#include "gameplay/Shooter.h"

#include "Base/ORVAudioManager.h"

#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <cstdio>

namespace {

// Balls further apart than this along the track do not count as one run.
constexpr int kRunGap = 29;

bool breaksRuns(const Ball* ball)
{
    return ball->functionType == kBallTypeMatchAll || ball->functionType == kBallTypeDye;
}

engine::Sprite* digitSprite(const char* name)
{
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    return engine::Sprite::create();
}

}  // namespace

void LevelManager::checkFlyingBallUpdate(float)
{
    if (!flyingBalls || flyingBalls->isEmpty()) {
        return;
    }
    for (MyNode* node = flyingBalls->first(); node;) {
        MyNode* next = node->next;
        if (node->ball->alive == 0.0f) {
            flyingBalls->DeleteNode(node);
        }
        node = next;
    }
}

// Counts the balls of one colour around the node, the node included. With clear set, a gap wider
// than kRunGap ends the run, and three or more balls are cleared. Without it gaps are ignored and
// nothing is removed, which lets clearBall see what a closing gap would join. The count is
// returned either way, and a null node gives 0.
int LevelManager::clearCheck(MyNode* node, bool clear)
{
    if (!node || !node->ball || !chain) {
        return 0;
    }
    const BallType colour = node->ball->ballType;
    std::vector<Ball*> run{node->ball};
    for (MyNode* ahead = node; ahead->next; ahead = ahead->next) {
        Ball* next = ahead->next->ball;
        if (next->ballType != colour || breaksRuns(next) ||
            (clear && next->positionInCurve - ahead->ball->positionInCurve > kRunGap)) {
            break;
        }
        run.push_back(next);
    }
    MyNode* first = node;
    for (MyNode* behind = node; behind->prev && behind->prev != chain->head; behind = behind->prev) {
        Ball* previous = behind->prev->ball;
        if (previous->ballType != colour || breaksRuns(previous) ||
            (clear && behind->ball->positionInCurve - previous->positionInCurve > kRunGap)) {
            break;
        }
        run.push_back(previous);
        // Ends as the rearmost node of the run, from which clearBall deletes forward.
        first = behind->prev;
    }
    if (clear && run.size() > 2) {
        engine::log("NEED TO CLEAR******************************************");
        clearBall(first, run);
    }
    return static_cast<int>(run.size());
}

void LevelManager::clearBall(MyNode* first, const std::vector<Ball*>& run)
{
    Ball* behind = first->prev != chain->head ? first->prev->ball : nullptr;
    comboCount += 1;
    auto* audio = orvgames::ORVAudioManager::getInstance();
    if (comboCount > 1) {
        engine::log("combos = %d", comboCount);
        static const char* const kComboSounds[] = {"sound/combo.mp3",  "sound/combo1.mp3", "sound/combo2.mp3",
                                                   "sound/combo3.mp3", "sound/combo4.mp3", "sound/combo5.mp3"};
        audio->playSound(kComboSounds[std::min(comboCount, 7) - 2]);
        if (gameLayer) {
            gameLayer->addGold(comboCount);
            gameLayer->displayCombos(comboCount);
        }
    } else {
        audio->playSound("sound/clear.mp3");
    }

    const int lengthBefore = chain->GetLength();
    for (std::size_t i = 0; i < run.size() && first; ++i) {
        MyNode* next = first->next;
        chain->DeleteNode(first);
        first = next;
    }
    showClearBallScore(static_cast<int>(run.size()), run[run.size() / 2]->getPosition());
    for (Ball* ball : run) {
        engine::RefPtr<Ball> hold(ball);
        ball->explode();
        if (Ball::isFunctionBall(ball)) {
            onFunctionBall(nullptr, ball);
        }
    }

    if (lengthBefore == static_cast<int>(run.size()) && !finishing && ballsLeftToEnter <= 0) {
        startWinSweep();
    }
    if (ballsLeftToEnter == 0 && shooter) {
        shooter->checkColor(chain.get());
    }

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
    if (!gameLayer) {
        return;
    }
    gameLayer->addScore(count * 10);

    engine::Node* popup = engine::Node::create();
    char name[40];
    popup->addChild(digitSprite("number/default/plus.png"));
    auto digit = [&](int value, float x) {
        std::snprintf(name, sizeof name, "number/default/%d.png", value);
        engine::Sprite* sprite = digitSprite(name);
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
    gameLayer->addChild(popup, 600);
    popup->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(1.5f, {0.0f, 50.0f}), engine::FadeOut::create(1.5f)),
        engine::RemoveSelf::create()));
}

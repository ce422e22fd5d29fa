#pragma once

#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"

#include "engine/nodes/Node.h"

#include <vector>

// Set-ups the board tests share, on whatever node the level's balls live on.
namespace chainsetup {

// A still chain of `types` at curve positions `at` (rear first) on a level whose data and first
// ball are made; nothing rolls in.
inline void layChain(LevelManager* lm, engine::Node* board, const std::vector<int>& at,
                     const std::vector<BallType>& types)
{
    lm->rollInBallsLeft = 0;
    lm->ballsLeftToEnter = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        Ball* ball = i == 0 ? lm->chain->first()->ball : Ball::createWithType(types[i]);
        if (i == 0) {
            ball->resetBallType(types[i]);
        } else {
            board->addChild(ball, 300);
            lm->chain->AppendNode(ball);
        }
        ball->setCurrentPositionInCurve(at[i]);
    }
}

// A ball of `type` (a colour, or 0 with `function`) flying at curve position `at`, found by a
// flying-ball check that runs now; the slide takes the frames after.
inline Ball* flyAt(LevelManager* lm, engine::Node* board, int at, BallType type, BallType function = kBallTypeNone)
{
    Ball* ball = Ball::createWithType(type == kBallTypeNone ? kBallTypeRed : type);
    if (type == kBallTypeNone) {
        ball->ballType = kBallTypeNone;
    }
    if (function != kBallTypeNone) {
        ball->resetBallType(function);
    }
    board->addChild(ball, 300);
    ball->setPosition(lm->curvePoints[static_cast<std::size_t>(at)].position);
    ball->flightAngle = 90.0f;
    lm->flyingBalls->InsertNode(ball);
    lm->checkFlyingBallUpdate(1.0f / 60.0f);
    return ball;
}

inline std::vector<BallType> types(const LevelManager* lm)
{
    std::vector<BallType> result;
    for (MyNode* node = lm->chain->first(); node; node = node->next) {
        result.push_back(node->ball->ballType);
    }
    return result;
}

}  // namespace chainsetup

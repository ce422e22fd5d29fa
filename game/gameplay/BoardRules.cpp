/*
 * Decides from a ball's functionType alone; the ball must not be null.
 */
#include "gameplay/BoardRules.h"

#include "gameplay/Ball.h"
#include "gameplay/BallType.h"

namespace board {

bool breaksRuns(const Ball* ball)
{
    return ball->functionType == kBallTypeMatchAll || ball->functionType == kBallTypeDye;
}

}  // namespace board

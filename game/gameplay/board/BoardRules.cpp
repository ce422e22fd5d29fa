#include "gameplay/board/BoardRules.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BallType.h"

namespace board {

bool breaksRuns(const Ball* ball)
{
    return ball->functionType == kBallTypeMatchAll || ball->functionType == kBallTypeDye;
}

}  // namespace board

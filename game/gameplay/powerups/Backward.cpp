#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/BoardScene.h"

namespace powerups {
namespace {

// A running pause ends, every gap closes, and then the chain rolls back (the level manager's
// motion counts the steps once no gap is left).
class Backward final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        level.playSound("sound/fbback.mp3");
        if (!shot.isFired && shot.hit) {
            level.takeOutOfChain(shot.hit);
        }
        level.setPauseSecondsLeft(0.0f);
        level.rollBackOnceGapsClose();
        level.doAttractBallAnyway();
        level.scene().displayExplodeWave(shot.at);
    }
};

}  // namespace

const Handler& backwardHandler()
{
    static const Backward handler;
    return handler;
}

}  // namespace powerups

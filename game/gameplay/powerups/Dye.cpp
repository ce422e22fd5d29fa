#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/Shooter.h"

namespace powerups {
namespace {

// A wave recolours the chain along a line from the launcher: the fired ball's line in the
// struck ball's colour, or, from the chain, the launcher's aim in the striking ball's colour.
class Dye final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        level.playSound("sound/fbdye.mp3");
        const float direction =
            shot.fired ? shot.fired->flightAngle : (level.launcher() ? level.launcher()->aimDirection() : 0.0f);
        BallType colour = kBallTypeNone;
        if (shot.isFired) {
            colour = shot.hit ? shot.hit->ballType : kBallTypeNone;
        } else {
            colour = shot.fired ? shot.fired->ballType : shot.hit->ballType;
            // A dye ball struck in the chain stays there as a ball of the striking colour.
            shot.hit->functionType = kBallTypeNone;
            shot.hit->resetBallType(isColorBallType(colour) ? colour : Ball::getRandomBallType());
        }
        level.dyeBallWithType(direction, colour);
    }
};

}  // namespace

const Handler& dyeHandler()
{
    static const Dye handler;
    return handler;
}

}  // namespace powerups

#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/Ball.h"

namespace powerups {
namespace {

// Fired: three bolts fan out from the launcher. Cleared from the chain: the launcher is loaded
// with a lightning ball.
class Lightning final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        if (shot.isFired) {
            level.lightningStrikeBall(shot.fired->flightAngle);
        } else {
            level.reloadShooterWith(kBallTypeLightning);
        }
    }
};

}  // namespace

const Handler& lightningHandler()
{
    static const Lightning handler;
    return handler;
}

}  // namespace powerups

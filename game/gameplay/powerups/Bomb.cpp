#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardScene.h"

namespace powerups {
namespace {

constexpr float kBombRadius = 280.0f;

// Every chain ball near the ball it struck explodes, a struck function ball among them.
class Bomb final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        const engine::Vec2 centre = shot.hit ? shot.hit->getPosition() : shot.at;
        level.scene().PlayExplosion(centre);
        level.explodeBallInRange(centre, kBombRadius);
    }
    bool removesStruckFunctionBall() const override { return false; }
};

}  // namespace

const Handler& bombHandler()
{
    static const Bomb handler;
    return handler;
}

}  // namespace powerups

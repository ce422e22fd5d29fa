#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/BoardScene.h"

namespace powerups {
namespace {

// The chain moves at half speed for a while; the level manager times it.
class SlowDown final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        level.playSound("sound/fbslowdown.mp3");
        level.halfSpeedRolling();
        level.scene().displayExplodeWave(shot.at);
    }
};

}  // namespace

const Handler& slowDownHandler()
{
    static const SlowDown handler;
    return handler;
}

}  // namespace powerups

#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/BoardScene.h"

namespace powerups {
namespace {

// Pauses add up.
constexpr float kPauseSeconds = 7.0f;

// The chain stands still for a while longer.
class Pause final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        level.playSound("sound/fbpause.mp3");
        level.setPauseSecondsLeft(level.pauseSecondsLeft() + kPauseSeconds);
        level.scene().displayExplodeWave(shot.at);
    }
};

}  // namespace

const Handler& pauseHandler()
{
    static const Pause handler;
    return handler;
}

}  // namespace powerups

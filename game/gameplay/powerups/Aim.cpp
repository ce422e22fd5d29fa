#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/Shooter.h"

namespace powerups {
namespace {

constexpr float kAimSeconds = 14.0f;

// The launcher shows its aim line for a while longer.
class Aim final : public Handler {
public:
    void act(Board& level, const Shot&) const override
    {
        if (Shooter* launcher = level.launcher()) {
            launcher->enableAim(kAimSeconds);
        }
    }
};

}  // namespace

const Handler& aimHandler()
{
    static const Aim handler;
    return handler;
}

}  // namespace powerups

#include "gameplay/powerups/PowerUpHandler.h"

namespace powerups {
namespace {

// Balls on each side of the one struck, and that ball: half of them each way.
constexpr int kMatchAllCount = 6;

class MatchAll final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        level.playSound("sound/fbmatchall.mp3");
        level.explodeBallIgnoreType(shot.hit, kMatchAllCount);
    }
};

}  // namespace

const Handler& matchAllHandler()
{
    static const MatchAll handler;
    return handler;
}

}  // namespace powerups

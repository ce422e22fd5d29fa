#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/Ball.h"

namespace powerups {
namespace {

// Every chain ball of the struck ball's colour explodes; function balls of that colour do not act.
class SameColour final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        level.playSound("sound/fbmatchall.mp3");
        if (shot.hit) {
            level.exploadeBallWithType(shot.hit->ballType);
        }
    }
};

}  // namespace

const Handler& sameColourHandler()
{
    static const SameColour handler;
    return handler;
}

}  // namespace powerups

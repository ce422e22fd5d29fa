#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/DLinkList.h"
#include "gameplay/board/Shooter.h"

namespace powerups {
namespace {

// With the arrow loaded, the next five balls that reach the muzzle are arrows too: six in all.
constexpr int kArrowShots = 5;

// Fired: destroys exactly the ball it hits. Cleared from the chain: arrows for the launcher.
class Arrow final : public Handler {
public:
    void act(Board& level, const Shot& shot) const override
    {
        if (shot.isFired) {
            if (MyNode* node = shot.hit ? level.chainNodeOf(shot.hit) : nullptr) {
                level.explodeChainNode(node);
            }
            return;
        }
        if (Shooter* launcher = level.launcher()) {
            launcher->addArrowTimes(kArrowShots);
        }
        level.reloadShooterWith(kBallTypeArrow);
    }
};

}  // namespace

const Handler& arrowHandler()
{
    static const Arrow handler;
    return handler;
}

}  // namespace powerups

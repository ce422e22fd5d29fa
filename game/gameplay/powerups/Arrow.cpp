#include "gameplay/powerups/PowerUpHandler.h"

#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"

namespace powerups {
namespace {

// With the arrow loaded, the next five balls that reach the muzzle are arrows too: six in all.
constexpr int kArrowShots = 5;

// Fired: destroys exactly the ball it hits. Cleared from the chain: arrows for the launcher.
class Arrow final : public Handler {
public:
    void act(LevelManager& level, const Shot& shot) const override
    {
        if (shot.isFired) {
            if (MyNode* node = shot.hit && level.chain ? level.chain->GetNode(shot.hit) : nullptr) {
                level.explodeChainNode(node);
            }
            return;
        }
        if (level.shooter) {
            level.shooter->addArrowTimes(kArrowShots);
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

// A level in a real window on a virtual display of its own, played with the real X pointer and
// keyboard (xdotool): the barrel follows the pointer, Space fires and X swaps. Skips when Xvfb
// cannot be started.

#include <SDL.h>

#include <cmath>

#include "RealWindowGame.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/scene/GameLayer.h"

// Mesa's compiled shaders and SDL's D-Bus connection hold memory for the life of the process,
// allocated from code whose stacks cannot be told apart; the headless tests check for leaks.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

class BoardWindowTest : public RealWindowGame {
protected:
    BoardWindowTest() : RealWindowGame("1280x720x24") {}
    void SetUp() override { startGame(1); }

    // Moves the X pointer to a design point of the window, as a player's mouse would.
    bool movePointerTo(const engine::Vec2& at)
    {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(host->getWindow(), &x, &y);
        const SDL_Point inWindow = windowPoint(at);
        return xdotool("mousemove --sync " + std::to_string(x + inWindow.x) + " " + std::to_string(y + inWindow.y));
    }
};

TEST_F(BoardWindowTest, TheBarrelFollowsThePointerSpaceFiresAndXSwaps)
{
    ASSERT_TRUE(showing<GameLayer>());
    LevelManager* manager = LevelManager::sharedLevelManager();
    ASSERT_TRUE(stepUntil([&] { return manager->shooter && manager->shooter->canShoot; }));
    Shooter& shooter = *manager->shooter;
    const engine::Vec2 p = shooter.getPosition();

    for (const engine::Vec2 offset : {engine::Vec2{320, 40}, engine::Vec2{-260, 200}, engine::Vec2{30, -250}}) {
        SCOPED_TRACE(testing::Message() << "pointer at offset (" << offset.x << ", " << offset.y << ")");
        ASSERT_TRUE(movePointerTo(p + offset));
        const float aimed = Shooter::rotationTowards(offset.x, offset.y);
        // Whole pixels of a window the size of the design area: within a degree.
        EXPECT_TRUE(stepUntil([&] { return std::fabs(shooter.getRotation() - aimed) < 1.0f; }))
            << "rotation " << shooter.getRotation() << ", pointed " << aimed;
    }
    EXPECT_EQ(manager->flyingBalls->GetLength(), 0) << "pointing fires nothing";

    // The pointer rests on the board, so the keys go to the window.
    ASSERT_TRUE(xdotool("key space"));
    EXPECT_TRUE(stepUntil([&] { return manager->flyingBalls->GetLength() > 0; })) << "Space fires";
    ASSERT_TRUE(stepUntil([&] { return shooter.canShoot; }));
    Ball* next = shooter.nextBall;
    ASSERT_TRUE(xdotool("key x"));
    EXPECT_TRUE(stepUntil([&] { return shooter.currentBall == next; })) << "X swaps";
}

}  // namespace

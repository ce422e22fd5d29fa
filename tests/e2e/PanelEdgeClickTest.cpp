// A click on the board right beside the function-ball panel, in the whole game with the built
// asset pack: the track keeps a ball's edge clear of the panel, so the click is a shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Data/ORVIAPHelper.h"
#include "GameSession.h"
#include "engine/ui/Menu.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/BallType.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/scene/GameLayer.h"
#include "support/TempDirectory.h"

namespace {

struct Box {
    engine::Vec2 low;
    engine::Vec2 high;

    engine::Vec2 nearest(engine::Vec2 p) const
    {
        return {std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y)};
    }
};

std::vector<int> stockOfEveryKind()
{
    std::vector<int> stock;
    for (int type = kBallTypePause; type <= kBallTypeSlowDown; ++type) {
        stock.push_back(orvgames::ORVIAPHelper::getInstance()->getFunctionBallNum(type));
    }
    return stock;
}

TEST(PanelEdgeClickTest, AClickOnABallsEdgeBesideTheFullPanelFiresAShot)
{
    // Level 101's track passes as close to the panel as any level's: a ball there leaves 21 units.
    TempDirectory data;
    GameLaunchSettings settings;
    settings.startLevel = 101;
    settings.seed = 1;
    GameSession game(data.path() + "/", settings);
    LevelManager& level = *LevelManager::sharedLevelManager();
    ASSERT_TRUE(game.host().runUntil(
        [&] { return scenesearch::find<GameLayer>() && level.shooter && level.shooter->canShoot; }, 3000));

    // Every kind in stock: the panel at its full height.
    for (int type = kBallTypePause; type <= kBallTypeSlowDown; ++type) {
        orvgames::ORVIAPHelper::getInstance()->addFunctionBallNum(type, 2);
    }
    game.host().runFor(1.0f);
    const auto& buttons = scenesearch::find<GameLayer>()->getFunctionBallPanel()->getBallMenu()->getChildren();
    ASSERT_EQ(buttons.size(), 8u);
    std::vector<Box> boxes;
    for (const auto& button : buttons) {
        const engine::Size& size = button->getContentSize();
        boxes.push_back(Box{button->convertToWorldSpace(engine::Vec2{0, 0}),
                            button->convertToWorldSpace(engine::Vec2{size.width, size.height})});
    }

    // The edge of a ball at the track's closest approach to a button, on the side facing it.
    float closest = 1e9f;
    engine::Vec2 edge;
    for (const CurvePoint& sample : level.curvePoints) {
        const engine::Vec2 p = sample.position;
        if (p.x < 0 || p.y < 0 || p.x > 1280 || p.y > 720) {
            continue;
        }
        for (const Box& box : boxes) {
            const engine::Vec2 towards = box.nearest(p);
            if (p.distance(towards) < closest) {
                closest = p.distance(towards);
                edge = p + (towards - p).getNormalized() * 26.0f;
            }
        }
    }
    ASSERT_LT(closest, 28.0f + 40.0f) << "the track passes close to the panel";

    const std::vector<int> before = stockOfEveryKind();
    const int flying = level.flyingBalls->GetLength();
    game.host().pointerMove(edge);
    game.host().step();
    game.host().tap(edge);
    ASSERT_EQ(level.flyingBalls->GetLength(), flying + 1) << "a click at (" << edge.x << ", " << edge.y << ") fires";
    EXPECT_FALSE(Ball::isFunctionBall(level.flyingBalls->first()->ball)) << "the shot is the loaded plain ball";
    EXPECT_EQ(stockOfEveryKind(), before) << "and no power-up is loaded";
}

}  // namespace

// The person model in the whole game with the built asset pack: it plays through the desktop's
// pointer input, decides from what it saw when it looked, and shops at a level's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "GameSession.h"
#include "LevelLauncher.h"
#include "engine/events/EventDispatcher.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/players/CasualPlayer.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"
#include "support/TempDirectory.h"

namespace {

using Input = engine::EventDispatcher::QueuedInput;

// A person without slips or spread, who always takes the same time and never swaps.
CasualModel steadyHand()
{
    CasualModel model;
    model.reactionSeconds[0] = model.reactionSeconds[1] = 0.5f;
    model.lapseChance = 0.0f;
    model.aimScatter = 0.0f;
    model.misclickChance = 0.0f;
    model.swapChance = 0.0f;
    return model;
}

class PersonModelTest : public ::testing::Test {
protected:
    // Level `number` started directly, its launcher ready to fire.
    void startLevel(int number)
    {
        GameLaunchSettings settings;
        settings.startLevel = number;
        settings.seed = 1;
        game.emplace(data.path() + "/", settings);
        ASSERT_TRUE(game->host().runUntil(
            [&] { return scenesearch::find<GameLayer>() && level().shooter && level().shooter->canShoot; }, 3000));
    }

    static LevelManager& level() { return *LevelManager::sharedLevelManager(); }
    static std::vector<Input>& queued() { return engine::Director::getInstance()->getEventDispatcher()->queuedInput(); }

    // Steps until the player has queued a press of the button; the press, or none.
    std::optional<Input> stepUntilPress(int maxFrames, engine::Vec2* lastMove = nullptr)
    {
        for (int i = 0; i < maxFrames; ++i) {
            game->host().step();
            for (const Input& input : queued()) {
                if (input.kind == Input::Kind::TOUCH && input.code == engine::EventTouch::EventCode::BEGAN) {
                    return input;
                }
                if (input.kind == Input::Kind::POINTER_MOVE && lastMove) {
                    *lastMove = input.location;
                }
            }
        }
        return std::nullopt;
    }

    static void setRescueStock(int count)
    {
        auto* stock = orvgames::ORVIAPHelper::getInstance();
        for (const powerups::PowerUp* rescue : powerups::inRescueOrder()) {
            stock->addFunctionBallNum(rescue->kind, count - stock->getFunctionBallNum(rescue->kind));
        }
    }
    static int stockOf(int kind) { return orvgames::ORVIAPHelper::getInstance()->getFunctionBallNum(kind); }
    static int gold() { return orvgames::ORVUserDefaultManager::getInstance()->getCurrentGold(false); }

    TempDirectory data;
    std::optional<GameSession> game;
};

TEST_F(PersonModelTest, ItsClickComesThroughThePointerTurnsTheLauncherAndFiresWhereItPoints)
{
    startLevel(1);
    CasualPlayer player(7, steadyHand());
    engine::Vec2 lastMove{-1.0f, -1.0f};
    const std::optional<Input> press = stepUntilPress(600, &lastMove);
    ASSERT_TRUE(press) << "the player clicks";
    ASSERT_GE(lastMove.x, 0.0f) << "after moving the pointer there";

    // The launcher has followed the pointer before the click.
    const engine::Vec2 pivot = level().shooter->getPosition();
    auto degreesTowards = [&](const engine::Vec2& at) {
        return static_cast<float>(std::atan2(at.y - pivot.y, at.x - pivot.x) * 180.0 / M_PI);
    };
    auto apart = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
    EXPECT_LT(apart(level().shooter->aimDirection(), degreesTowards(lastMove)), 1.0f);

    const int flying = level().flyingBalls->GetLength();
    game->host().step();
    EXPECT_EQ(level().flyingBalls->GetLength(), flying + 1) << "the click fires";
    EXPECT_LT(apart(level().shooter->aimDirection(), degreesTowards(press->location)), 0.5f)
        << "along the line to the click";
    EXPECT_EQ(player.getShotsTaken(), 1);
}

TEST_F(PersonModelTest, ItAimsAtWhatItSawWhenItLookedNotAtWhatTheBoardShowsAtTheClick)
{
    startLevel(1);
    ASSERT_TRUE(game->host().runUntil(
        [] {
            const CasualPlayer::Sight sight = CasualPlayer::look(level());
            return std::count_if(sight.chain.begin(), sight.chain.end(), [](const auto& b) { return b.inView; }) >= 12;
        },
        3000))
        << "a chain well in view";
    const int loaded = level().shooter->currentBall->ballType;
    const int other = loaded == kBallTypeRed ? kBallTypeBlue : kBallTypeRed;
    // Two neighbours in view, as far from the launcher as the chain goes in view, in the loaded
    // colour; every other ball in another.
    const CasualPlayer::Sight before = CasualPlayer::look(level());
    std::vector<Ball*> chain;
    for (MyNode* node = level().chain->first(); node; node = node->next) {
        chain.push_back(node->ball);
    }
    ASSERT_EQ(chain.size(), before.chain.size());
    std::size_t far = chain.size();
    std::size_t near = chain.size();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (!before.chain[i].inView || !before.chain[i + 1].inView) {
            continue;
        }
        const float d = before.chain[i].at.distance(before.pivot);
        if (far == chain.size() || d > before.chain[far].at.distance(before.pivot)) {
            far = i;
        }
        if (near == chain.size() || d < before.chain[near].at.distance(before.pivot)) {
            near = i;
        }
    }
    ASSERT_LT(far, chain.size());
    ASSERT_GT(before.chain[far].at.distance(before.chain[near].at), 200.0f) << "two pairs well apart";
    auto paint = [&](std::size_t pair) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            chain[i]->ballType = static_cast<BallType>(i == pair || i == pair + 1 ? loaded : other);
        }
    };
    paint(far);

    CasualPlayer player(7, steadyHand());
    game->host().step();
    // It has looked; now the board changes under its eyes: the near pair is the one to hit.
    paint(near);
    const std::optional<Input> press = stepUntilPress(120);
    ASSERT_TRUE(press);
    EXPECT_LT(press->location.distance(chain[far]->getPosition()), 40.0f) << "at the pair it saw";
    EXPECT_GT(press->location.distance(chain[near]->getPosition()), 100.0f) << "not the one there now";
}

TEST_F(PersonModelTest, ItCollectsAGiftBoxThatLandsInReachByClickingIt)
{
    startLevel(1);
    const int before = stockOf(kBallTypeMatchAll);
    level().dropFunctionBall(kBallTypeMatchAll, {900.0f, 420.0f});
    CasualPlayer player(7);
    ASSERT_TRUE(game->host().runUntil([&] { return stockOf(kBallTypeMatchAll) == before + 1; }, 600))
        << "the box's ball is in stock";
    EXPECT_GE(player.getBoxesClicked(), 1);
}

TEST_F(PersonModelTest, WithNoRescueLeftItBuysTheCheapestThroughThePauseShopAndPlaysOn)
{
    const struct {
        int gold;
        int pauses;
        int slowDowns;
        int goldAfter;
    } cases[] = {
        {40, 1, 1, 10},
        {14, 0, 0, 14},
    };
    // Several players: some of them slip on a button and click again.
    for (const auto& c : cases) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(::testing::Message() << c.gold << " gold, player " << seed);
            startLevel(1);
            setRescueStock(0);
            orvgames::ORVUserDefaultManager::getInstance()->setCurrentGold(c.gold);
            CasualPlayer player(seed);
            bool paused = false;
            bool shopShown = false;
            const bool done = game->host().runUntil(
                [&] {
                    paused = paused || level().gameState == kGameStatePaused;
                    shopShown = shopShown || scenesearch::find<ShopLayer>() != nullptr;
                    return player.getShotsTaken() > 0;
                },
                3000);
            ASSERT_TRUE(done) << "it plays";
            EXPECT_EQ(stockOf(kBallTypePause), c.pauses);
            EXPECT_EQ(stockOf(kBallTypeSlowDown), c.slowDowns);
            EXPECT_EQ(stockOf(kBallTypeBackward), 0);
            EXPECT_EQ(stockOf(kBallTypeBomb), 0);
            EXPECT_EQ(gold(), c.goldAfter);
            EXPECT_EQ(paused, c.pauses > 0) << "it pauses only to shop";
            EXPECT_EQ(shopShown, c.pauses > 0);
            EXPECT_EQ(level().gameState, kGameStatePlaying);
            EXPECT_EQ(scenesearch::find<PauseLayer>(), nullptr) << "the overlay is closed";
            game.reset();
        }
    }
}

TEST_F(PersonModelTest, TheSameSeedFromTheSameStorePlaysTheSameGame)
{
    // Two installations alike, with no rescue left and gold for two: the game, its shop visit
    // included, is the same.
    std::vector<LevelRunResult> results;
    std::vector<std::vector<int>> stocks;
    for (int i = 0; i < 2; ++i) {
        TempDirectory installation;
        gamesession::prepareEnvironment(installation.path() + "/");
        powerups::handStocksToInventory();
        setRescueStock(0);
        orvgames::ORVUserDefaultManager::getInstance()->setCurrentGold(40);
        LevelRunOptions options;
        options.level = 2;
        options.seed = 5;
        options.autoplay = true;
        options.casual = true;
        options.headless = true;
        options.frames = 3000;
        results.push_back(runLevel(options).value());
        stocks.emplace_back();
        for (const powerups::PowerUp* kind : powerups::inPanelOrder()) {
            stocks.back().push_back(stockOf(kind->kind));
        }
        stocks.back().push_back(gold());
        gamesession::tearDownEnvironment();
    }
    EXPECT_GT(results[0].score, 0);
    EXPECT_STREQ(results[0].outcome, results[1].outcome);
    EXPECT_EQ(results[0].score, results[1].score);
    EXPECT_EQ(results[0].frames, results[1].frames);
    EXPECT_EQ(stocks[0], stocks[1]);
    EXPECT_LT(stocks[0].back(), 40) << "it shopped";
}

}  // namespace

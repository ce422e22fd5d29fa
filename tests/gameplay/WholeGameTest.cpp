#include "BoardFixture.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

using WholeGameTest = BoardFixture;

}  // namespace

// Random shots into level 1 through real touches, now and then with a function ball loaded
// from the stock, replaying whenever the level ends: every ball stays in exactly one place.
TEST_F(WholeGameTest, TwoThousandRandomShotsKeepEveryBallInOnePlace)
{
    LevelManager* lm = playing(1);
    std::mt19937 random(1729);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> reach(80.0f, 700.0f);
    std::uniform_int_distribution<int> function(kBallTypePause, kBallTypeArrow);
    int replays = 0;
    std::string problem;
    auto checkedSteps = [&](int count) {
        for (int i = 0; i < count && problem.empty(); ++i) {
            host->step();
            problem = checkBallInvariants(*lm);
        }
    };

    for (int shot = 0; shot < 2000 && problem.empty(); ++shot) {
        if (lm->gameState != kGameStatePlaying || lm->finishing) {
            host->runUntil([lm] { return lm->gameState != kGameStatePlaying; }, 3000);
            lm->replayLevel();
            ++replays;
            host->runUntil([lm] { return lm->shooter->canShoot; }, 3000);
        }
        if (shot % 40 == 7) {
            const auto type = static_cast<BallType>(function(random));
            orvgames::ORVIAPHelper::getInstance()->addFunctionBallNum(type, 1);
            lm->loadFunctionBallFromInventory(type);
        }
        const float a = angle(random);
        const engine::Vec2 at = lm->shooter->getPosition() + engine::Vec2{std::cos(a), std::sin(a)} * reach(random);
        host->touchDown(at);
        checkedSteps(1);
        host->touchUp(at);
        checkedSteps(6);
        if (shot % 100 == 0) {
            lines.clear();
            host->clearLog();
        }
    }
    EXPECT_EQ(problem, "");
    RecordProperty("replays", replays);
}

TEST_F(WholeGameTest, TheCheckerNamesABallInTwoPlacesAndABallThatIsNowhere)
{
    LevelManager* lm = playing(1);
    EXPECT_EQ(checkBallInvariants(*lm), "");
    Ball* loaded = lm->shooter->currentBall;
    lm->flyingBalls->InsertNode(loaded);
    EXPECT_NE(checkBallInvariants(*lm).find("in both flying and queue"), std::string::npos);
    lm->flyingBalls->DeleteNode(loaded);

    Ball* stray = Ball::create();
    layer->addChild(stray, 300);
    EXPECT_NE(checkBallInvariants(*lm).find("nowhere else"), std::string::npos);
    stray->removeFromParent();
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

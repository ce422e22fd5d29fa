#include "BoardFixture.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>

namespace {

using WholeGameTest = BoardFixture;

}  // namespace

// Random shots into level 1 through real touches, now and then with a function ball loaded
// from the stock, replaying whenever the level ends: every ball stays in exactly one place and
// the chain in its order without overlaps, every frame; once the level is decided no shot
// leaves the launcher; and a cleared board is always won, with the bonus of a clean win.
TEST_F(WholeGameTest, TwoThousandRandomShotsKeepEveryBallInOnePlace)
{
    LevelManager* lm = playing(1);
    std::mt19937 random(1729);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> reach(80.0f, 700.0f);
    std::uniform_int_distribution<int> function(kBallTypePause, kBallTypeArrow);
    int replays = 0;
    int wins = 0;
    std::string problem;
    // The balls in the air when the level was decided; empty while it is not.
    bool decided = false;
    std::set<const Ball*> airborneAtDecision;
    // Levels of 20 balls at most, so that wins come as often as losses.
    auto shortened = [lm] { lm->ballsLeftToEnter = std::min(lm->ballsLeftToEnter, 20); };
    shortened();
    auto checkedSteps = [&](int count) {
        for (int i = 0; i < count && problem.empty(); ++i) {
            host->step();
            problem = checkBallInvariants(*lm);
            const bool nowDecided = lm->finishing || lm->isTicking("ballRollingOut") ||
                                    lm->gameState == kGameStateGameOver || lm->gameState == kGameStateLevelFinished;
            if (nowDecided && !decided) {
                for (MyNode* node = lm->flyingBalls->first(); node; node = node->next) {
                    airborneAtDecision.insert(node->ball);
                }
            }
            decided = nowDecided;
            if (!problem.empty() || !decided) {
                continue;
            }
            if (lm->shooter->canShoot) {
                problem = "firing is on after the level was decided";
            }
            for (MyNode* node = lm->flyingBalls->first(); node; node = node->next) {
                if (airborneAtDecision.count(node->ball) == 0) {
                    problem = "a shot left the launcher after the level was decided";
                }
            }
            if (lm->finishing && lm->gameState == kGameStateGameOver) {
                problem = "a cleared board ended lost";
            }
        }
    };

    for (int shot = 0; shot < 2000 && problem.empty(); ++shot) {
        if (decided) {
            for (int frame = 0; frame < 3000 && problem.empty() && lm->gameState == kGameStatePlaying; ++frame) {
                checkedSteps(1);
            }
            if (!problem.empty()) {
                break;
            }
            if (lm->gameState == kGameStateLevelFinished) {
                ++wins;
                if (lm->finishBonus != lm->cleanWinBonus()) {
                    problem = "the sweep paid " + std::to_string(lm->finishBonus) + ", a clean win pays " +
                              std::to_string(lm->cleanWinBonus());
                    break;
                }
            }
            lm->replayLevel();
            ++replays;
            decided = false;
            airborneAtDecision.clear();
            host->runUntil([lm] { return lm->shooter->canShoot; }, 3000);
            shortened();
        }
        if (shot % 40 == 7) {
            const auto type = static_cast<BallType>(function(random));
            orvgames::ORVIAPHelper::getInstance()->addFunctionBallNum(type, 1);
            lm->loadFunctionBallFromInventory(type);
        }
        // Every other shot goes at a chain ball of the loaded colour, so runs clear and levels
        // are won too.
        std::vector<const Ball*> sameColour;
        for (MyNode* node = lm->chain->first(); node && shot % 2 == 0; node = node->next) {
            if (node->ball->ballType == lm->shooter->currentBall->ballType && node->ball->positionInCurve > 0) {
                sameColour.push_back(node->ball);
            }
        }
        const float a = angle(random);
        engine::Vec2 at = lm->shooter->getPosition() + engine::Vec2{std::cos(a), std::sin(a)} * reach(random);
        if (!sameColour.empty()) {
            at =
                sameColour[std::uniform_int_distribution<std::size_t>(0, sameColour.size() - 1)(random)]->getPosition();
        }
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
    RecordProperty("wins", wins);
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

#include "GameplayFixture.h"

#include "gameplay/board/Shooter.h"
#include "gameplay/players/CasualPlayer.h"

#include <map>

namespace {

class CasualPlayerTest : public GameplayFixture {
protected:
    // Level 1 with the launcher placed and a chain of (colour, curve position), rear first.
    LevelManager* withChain(const std::vector<std::pair<BallType, int>>& balls)
    {
        LevelManager* lm = manager(1);
        lm->initLevelData();
        lm->initBall(layer);
        lm->initShooter(layer);
        // initBall has already put a ball into the chain, so that one is recoloured and moved, and
        // appending starts from the second entry. The list passed in must not be empty.
        Ball* first = lm->chain->first()->ball;
        first->ballType = balls.front().first;
        first->setCurrentPositionInCurve(balls.front().second);
        for (std::size_t i = 1; i < balls.size(); ++i) {
            Ball* ball = Ball::createWithType(balls[i].first);
            layer->addChild(ball, 300);
            lm->chain->AppendNode(ball);
            ball->setCurrentPositionInCurve(balls[i].second);
        }
        return lm;
    }
    static int positionOf(const Ball* ball) { return ball ? ball->positionInCurve : -1; }
};

}  // namespace

TEST_F(CasualPlayerTest, AimsAtTheNearestMatchingPairBeforeAnySingleBallAndNearTheHoleAtTheFrontRun)
{
    // Level 1's track comes nearer the launcher as it goes on (samples 1200 ... 1300 are the
    // nearest used here) and is off the board before sample 60.
    const BallType R = kBallTypeRed;
    const BallType B = kBallTypeBlue;
    const struct {
        const char* what;
        std::vector<std::pair<BallType, int>> chain;
        BallType loaded;
        bool nearHole;
        int expected;
    } cases[] = {
        {"a single only", {{B, 900}, {R, 928}, {B, 956}}, R, false, 928},
        {"a far pair beats a near single", {{R, 400}, {R, 428}, {B, 456}, {R, 1200}}, R, false, 428},
        {"the nearer of two pairs, at its nearer ball",
         {{R, 400}, {R, 428}, {B, 456}, {R, 1272}, {R, 1300}},
         R,
         false,
         1272},
        {"near the hole: the pair nearest the hole, at its front ball",
         {{R, 400}, {R, 428}, {B, 456}, {R, 1272}, {R, 1300}},
         R,
         true,
         1300},
        {"near the hole a pair still beats a single nearer it",
         {{R, 400}, {R, 428}, {B, 456}, {R, 1300}},
         R,
         true,
         428},
        {"a pair between two blues sets up a combo before a nearer pair",
         {{B, 372}, {R, 400}, {R, 428}, {B, 456}, {R, 1272}, {R, 1300}},
         R,
         false,
         428},
        {"near the hole the saving pair still comes first",
         {{B, 372}, {R, 400}, {R, 428}, {B, 456}, {R, 1272}, {R, 1300}},
         R,
         true,
         1300},
        {"a gap splits a run", {{R, 400}, {R, 500}, {B, 528}, {R, 1200}}, R, false, 1200},
        {"nothing of the colour", {{B, 400}, {B, 428}}, R, false, -1},
        {"balls still off the board", {{R, 0}, {R, 28}}, R, false, -1},
        {"a loaded function ball matches nothing", {{R, 400}, {R, 428}}, kBallTypeNone, false, -1},
    };
    for (const auto& c : cases) {
        LevelManager* lm = withChain(c.chain);
        const CasualPlayer::Sight sight = CasualPlayer::look(*lm);
        const auto* target = CasualPlayer::chooseTarget(sight, c.loaded, c.nearHole);
        EXPECT_EQ(target ? target->position : -1, c.expected) << c.what;
        LevelManager::purgeLevelManager();
    }
}

TEST_F(CasualPlayerTest, WithNothingToMatchTheNearestBallOnTheBoardIsTheTarget)
{
    LevelManager* lm = withChain({{kBallTypeBlue, 10}, {kBallTypeBlue, 900}, {kBallTypeGreen, 1300}});
    const CasualPlayer::Sight sight = CasualPlayer::look(*lm);
    const auto* nearest = CasualPlayer::nearestBall(sight);
    EXPECT_EQ(nearest ? nearest->position : -1, 1300);
}

TEST_F(CasualPlayerTest, EachPowerUpGoesWhereItIsOfUse)
{
    // Front at 1300 (nearest the launcher too); the most common colour is red.
    LevelManager* lm = withChain(
        {{kBallTypeRed, 300}, {kBallTypeRed, 328}, {kBallTypeRed, 356}, {kBallTypeBlue, 900}, {kBallTypeBlue, 1300}});
    const CasualPlayer::Sight sight = CasualPlayer::look(*lm);
    const struct {
        BallType kind;
        int expected;
    } cases[] = {
        {kBallTypePause, 1300},    {kBallTypeSlowDown, 1300},  {kBallTypeBackward, 1300}, {kBallTypeBomb, 1300},
        {kBallTypeMatchAll, 1300}, {kBallTypeLightning, 1300}, {kBallTypeDye, 1300},      {kBallTypeSameColor, 356},
    };
    for (const auto& c : cases) {
        const auto* target = CasualPlayer::powerUpTarget(sight, c.kind);
        EXPECT_EQ(target ? target->position : -1, c.expected) << "kind " << c.kind;
    }
}

TEST_F(CasualPlayerTest, BuysTheCheapestRescuesFirstOnlyWhenNoneIsLeft)
{
    static std::map<int, int> stock;
    const auto count = [](int kind) { return stock[kind]; };
    const struct {
        const char* what;
        std::map<int, int> stock;
        int gold;
        std::vector<int> expected;
    } cases[] = {
        {"too little gold", {}, 14, {}},
        {"the cheapest, the rescue order breaking the tie", {}, 15, {kBallTypePause}},
        {"both cheap ones", {}, 40, {kBallTypePause, kBallTypeSlowDown}},
        {"one of each", {}, 100, {kBallTypePause, kBallTypeSlowDown, kBallTypeBackward, kBallTypeBomb}},
        {"a rescue left", {{kBallTypeBomb, 1}}, 100, {}},
        {"other kinds do not count", {{kBallTypeMatchAll, 3}, {kBallTypeDye, 2}}, 15, {kBallTypePause}},
    };
    for (const auto& c : cases) {
        stock = c.stock;
        EXPECT_EQ(CasualPlayer::rescuesToBuy(c.gold, count), c.expected) << c.what;
    }
}

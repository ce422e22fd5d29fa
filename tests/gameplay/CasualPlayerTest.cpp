#include "GameplayFixture.h"

#include "gameplay/board/Shooter.h"
#include "gameplay/players/CasualPlayer.h"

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

TEST_F(CasualPlayerTest, AimsAtTheNearestMatchingPairBeforeAnySingleBall)
{
    // Level 1's track comes nearer the launcher as it goes on (samples 1200 ... 1300 are the
    // nearest used here) and is off the board before sample 60.
    const BallType R = kBallTypeRed;
    const BallType B = kBallTypeBlue;
    const struct {
        const char* what;
        std::vector<std::pair<BallType, int>> chain;
        BallType loaded;
        int expected;
    } cases[] = {
        {"a single only", {{B, 900}, {R, 928}, {B, 956}}, R, 928},
        {"a far pair beats a near single", {{R, 400}, {R, 428}, {B, 456}, {R, 1200}}, R, 428},
        {"the nearer of two pairs, at its nearer ball", {{R, 400}, {R, 428}, {B, 456}, {R, 1272}, {R, 1300}}, R, 1272},
        {"a gap splits a run", {{R, 400}, {R, 500}, {B, 528}, {R, 1200}}, R, 1200},
        {"nothing of the colour", {{B, 400}, {B, 428}}, R, -1},
        {"balls still off the board", {{R, 0}, {R, 28}}, R, -1},
        {"a loaded function ball matches nothing", {{R, 400}, {R, 428}}, kBallTypeNone, -1},
    };
    for (const auto& c : cases) {
        LevelManager* lm = withChain(c.chain);
        const Ball* target = CasualPlayer::chooseTarget(*lm, c.loaded);
        EXPECT_EQ(positionOf(target), c.expected) << c.what;
        LevelManager::purgeLevelManager();
    }
}

TEST_F(CasualPlayerTest, WithNothingToMatchTheNearestBallOnTheBoardIsTheTarget)
{
    LevelManager* lm = withChain({{kBallTypeBlue, 10}, {kBallTypeBlue, 900}, {kBallTypeGreen, 1300}});
    EXPECT_EQ(positionOf(CasualPlayer::nearestBall(*lm)), 1300);
}

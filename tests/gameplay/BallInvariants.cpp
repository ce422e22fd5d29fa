#include "BallInvariants.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/scene/GameLayer.h"

#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

enum Place { kChain, kFlying, kQueue, kSliding, kCarrier, kPool };
const char* const kPlaceNames[] = {"chain", "flying", "queue", "sliding", "carrier", "pool"};

std::string describe(const Ball* ball, const char* what)
{
    char text[160];
    std::snprintf(text, sizeof text, "ball %p (type %d, function %d, alive %.0f, at %d): %s",
                  static_cast<const void*>(ball), static_cast<int>(ball->ballType),
                  static_cast<int>(ball->functionType), static_cast<double>(ball->alive), ball->positionInCurve, what);
    return text;
}

// Every ball the level holds, with the one place it is held in; the first problem met is kept and
// the checks after it add nothing. A broken structure (a chain node without a ball, a launcher
// short of a ball) is answered at once instead.
class BallCensus {
public:
    explicit BallCensus(const LevelManager& level)
        : manager(level),
          layer(level.gameLayer),
          // Past this the end of the track bunches the balls that roll into the hole.
          holeZone(static_cast<int>(level.curvePoints.size()) - 14)
    {}

    std::string run()
    {
        if (!countChain()) {
            return "a chain node without a ball";
        }
        countFlying();
        if (!countLauncherQueue()) {
            return "the launcher's queue is missing a ball";
        }
        countSlidingAndCarriers();
        countPool();
        if (!problem.empty()) {
            return problem;
        }
        if (static_cast<int>(manager.cachedBalls.size()) > manager.cachedBallLimit) {
            return "the pool holds more than its limit";
        }
        return strayInScene();
    }

private:
    void enter(const Ball* ball, Place place)
    {
        if (!ball || !problem.empty()) {
            return;
        }
        const auto [at, added] = places.emplace(ball, place);
        if (!added) {
            problem = describe(
                ball, (std::string("in both ") + kPlaceNames[at->second] + " and " + kPlaceNames[place]).c_str());
        }
    }

    void inPlay(const Ball* ball, const char* where)
    {
        if (!problem.empty()) {
            return;
        }
        if (ball->alive == 0.0f) {
            problem = describe(ball, (std::string("dead in ") + where).c_str());
        } else if (layer && ball->getParent() != layer) {
            problem = describe(ball, (std::string("not in the scene but in ") + where).c_str());
        }
    }

    // The chain in list order is the chain in track order, a diameter apart short of the hole.
    void checkSpacing(const Ball* behind, const Ball* ball)
    {
        if (!behind || !problem.empty()) {
            return;
        }
        const int gap = ball->positionInCurve - behind->positionInCurve;
        if (gap < 0) {
            problem = describe(ball, ("ahead of the ball behind it on the track by " + std::to_string(-gap) +
                                      ": list and track order differ")
                                         .c_str());
        } else if (gap < LevelManager::kBallSpacing && ball->positionInCurve < holeZone) {
            problem = describe(
                ball, ("overlaps the ball behind it by " + std::to_string(LevelManager::kBallSpacing - gap)).c_str());
        }
    }

    bool countChain()
    {
        if (!manager.chain) {
            return true;
        }
        const Ball* behind = nullptr;
        for (MyNode* node = manager.chain->first(); node; node = node->next) {
            if (!node->ball) {
                return false;
            }
            enter(node->ball, kChain);
            inPlay(node->ball, "the chain");
            checkSpacing(behind, node->ball);
            behind = node->ball;
        }
        return true;
    }

    void countFlying()
    {
        if (!manager.flyingBalls) {
            return;
        }
        for (MyNode* node = manager.flyingBalls->first(); node; node = node->next) {
            enter(node->ball, kFlying);
            // A ball that has just left the board is dropped at the next check.
            if (node->ball->alive != 0.0f) {
                inPlay(node->ball, "the flying balls");
            }
        }
    }

    bool countLauncherQueue()
    {
        const Shooter* shooter = manager.shooter;
        if (!shooter) {
            return true;
        }
        for (const Ball* ball : {shooter->spareBall, shooter->nextBall, shooter->currentBall}) {
            if (!ball) {
                return false;
            }
            enter(ball, kQueue);
            inPlay(ball, "the launcher's queue");
        }
        return true;
    }

    void countSlidingAndCarriers()
    {
        for (const auto& sliding : manager.slidingBalls) {
            enter(sliding.ball.get(), kSliding);
            inPlay(sliding.ball.get(), "the sliding balls");
        }
        enter(manager.dyeBall.get(), kCarrier);
        for (const auto& ball : manager.lightningBalls) {
            enter(ball.get(), kCarrier);
        }
    }

    void countPool()
    {
        for (const auto& ball : manager.cachedBalls) {
            enter(ball.get(), kPool);
            if (problem.empty() && ball->alive != 0.0f) {
                problem = describe(ball.get(), "alive in the pool");
            }
        }
    }

    // A ball on the board that the level holds nowhere, other than the tail marker and balls on
    // their way out: exploded (their burst runs), or fallen into the hole and shrinking.
    std::string strayInScene() const
    {
        if (!layer) {
            return {};
        }
        const Ball* marker = manager.chain && manager.chain->head ? manager.chain->head->ball : nullptr;
        for (const auto& child : layer->getChildren()) {
            const auto* ball = dynamic_cast<const Ball*>(child.get());
            if (!ball || ball == marker || ball->ballType == kBallTypeTail || places.count(ball) != 0) {
                continue;
            }
            if (ball->alive == 0.0f || ball->positionInCurve >= holeZone - 1) {
                continue;
            }
            return describe(ball, "in the scene but nowhere else");
        }
        return {};
    }

    const LevelManager& manager;
    const GameLayer* layer;
    const int holeZone;
    std::unordered_map<const Ball*, Place> places;
    std::string problem;
};

}  // namespace

std::string checkBallInvariants(const LevelManager& manager)
{
    return BallCensus(manager).run();
}

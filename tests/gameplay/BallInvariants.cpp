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

}  // namespace

std::string checkBallInvariants(const LevelManager& manager)
{
    std::unordered_map<const Ball*, Place> places;
    std::string problem;
    auto enter = [&](const Ball* ball, Place place) {
        if (!ball || !problem.empty()) {
            return;
        }
        const auto [at, added] = places.emplace(ball, place);
        if (!added) {
            problem = describe(
                ball, (std::string("in both ") + kPlaceNames[at->second] + " and " + kPlaceNames[place]).c_str());
        }
    };
    const GameLayer* layer = manager.gameLayer;
    auto inPlay = [&](const Ball* ball, const char* where) {
        if (!problem.empty()) {
            return;
        }
        if (ball->alive == 0.0f) {
            problem = describe(ball, (std::string("dead in ") + where).c_str());
        } else if (layer && ball->getParent() != layer) {
            problem = describe(ball, (std::string("not in the scene but in ") + where).c_str());
        }
    };

    // Past this the end of the track bunches the balls that roll into the hole.
    const int holeZone = static_cast<int>(manager.curvePoints.size()) - 14;
    if (manager.chain) {
        const Ball* behind = nullptr;
        for (MyNode* node = manager.chain->first(); node; node = node->next) {
            if (!node->ball) {
                return "a chain node without a ball";
            }
            enter(node->ball, kChain);
            inPlay(node->ball, "the chain");
            if (behind && problem.empty()) {
                const int gap = node->ball->positionInCurve - behind->positionInCurve;
                if (gap < 0) {
                    problem = describe(node->ball, ("ahead of the ball behind it on the track by " +
                                                    std::to_string(-gap) + ": list and track order differ")
                                                       .c_str());
                } else if (gap < LevelManager::kBallSpacing && node->ball->positionInCurve < holeZone) {
                    problem = describe(
                        node->ball,
                        ("overlaps the ball behind it by " + std::to_string(LevelManager::kBallSpacing - gap)).c_str());
                }
            }
            behind = node->ball;
        }
    }
    if (manager.flyingBalls) {
        for (MyNode* node = manager.flyingBalls->first(); node; node = node->next) {
            enter(node->ball, kFlying);
            // A ball that has just left the board is dropped at the next check.
            if (node->ball->alive != 0.0f) {
                inPlay(node->ball, "the flying balls");
            }
        }
    }
    if (const Shooter* shooter = manager.shooter) {
        for (const Ball* ball : {shooter->spareBall, shooter->nextBall, shooter->currentBall}) {
            if (!ball) {
                return "the launcher's queue is missing a ball";
            }
            enter(ball, kQueue);
            inPlay(ball, "the launcher's queue");
        }
    }
    for (const auto& sliding : manager.slidingBalls) {
        enter(sliding.ball.get(), kSliding);
        inPlay(sliding.ball.get(), "the sliding balls");
    }
    enter(manager.dyeBall.get(), kCarrier);
    for (const auto& ball : manager.lightningBalls) {
        enter(ball.get(), kCarrier);
    }
    for (const auto& ball : manager.cachedBalls) {
        enter(ball.get(), kPool);
        if (problem.empty() && ball->alive != 0.0f) {
            problem = describe(ball.get(), "alive in the pool");
        }
    }
    if (!problem.empty()) {
        return problem;
    }
    if (static_cast<int>(manager.cachedBalls.size()) > manager.cachedBallLimit) {
        return "the pool holds more than its limit";
    }

    if (!layer) {
        return {};
    }
    const Ball* marker = manager.chain && manager.chain->head ? manager.chain->head->ball : nullptr;
    for (const auto& child : layer->getChildren()) {
        const auto* ball = dynamic_cast<const Ball*>(child.get());
        if (!ball || ball == marker || ball->ballType == kBallTypeTail || places.count(ball) != 0) {
            continue;
        }
        // On its way out: exploded (its burst runs), or fallen into the hole and shrinking.
        if (ball->alive == 0.0f || ball->positionInCurve >= holeZone - 1) {
            continue;
        }
        return describe(ball, "in the scene but nowhere else");
    }
    return {};
}

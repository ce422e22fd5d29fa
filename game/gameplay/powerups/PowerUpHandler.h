#pragma once

#include "gameplay/board/BallType.h"

#include "engine/base/Vec2.h"

class Ball;
class BoardScene;
class Shooter;
struct MyNode;

namespace powerups {

// A function ball acting: the ball fired from the launcher (null when the function ball acts
// from the chain, cleared in a run) and the chain ball it struck or the cleared function ball.
struct Shot {
    Ball* fired = nullptr;
    Ball* hit = nullptr;
    // Whether the function came with the fired ball rather than from the chain.
    bool isFired = false;
    // Where the effect shows: the fired ball, else the ball hit.
    engine::Vec2 at;
};

// What a handler may do to the level it acts on; the level manager is one. The handlers know no
// more of it, so the level manager can run them without the two depending on each other.
class Board {
public:
    virtual BoardScene& scene() const = 0;
    virtual void playSound(const char* path) const = 0;
    // The launcher; null while there is none.
    virtual Shooter* launcher() const = 0;
    // The chain's node of `ball`; null when it is not in the chain.
    virtual MyNode* chainNodeOf(const Ball* ball) const = 0;
    virtual void explodeChainNode(MyNode* node) = 0;
    virtual void takeOutOfChain(Ball* ball) = 0;
    virtual void explodeBallInRange(const engine::Vec2& centre, float radius) = 0;
    virtual void exploadeBallWithType(BallType colour) = 0;
    virtual void explodeBallIgnoreType(Ball* centre, int count) = 0;
    virtual void dyeBallWithType(float angle, BallType colour) = 0;
    virtual void lightningStrikeBall(float angle) = 0;
    virtual void halfSpeedRolling() = 0;
    virtual void reloadShooterWith(BallType type) = 0;
    virtual void doAttractBallAnyway() = 0;
    // The chain's pause: seconds left, 0 for none.
    virtual float pauseSecondsLeft() const = 0;
    virtual void setPauseSecondsLeft(float seconds) = 0;
    // The chain rolls back once no gap is left to close.
    virtual void rollBackOnceGapsClose() = 0;

protected:
    ~Board() = default;
};

// What one kind of function ball does when it acts, on the level it acts in. The level manager
// finds the kind's handler (Handlers.h), runs it, and then does what every kind shares: a
// function ball struck by the shot goes without acting, and the gaps close.
class Handler {
public:
    virtual ~Handler() = default;
    virtual void act(Board& level, const Shot& shot) const = 0;
    // False when the effect itself takes care of a struck function ball (the bomb explodes it
    // with the rest).
    virtual bool removesStruckFunctionBall() const { return true; }
};

// One per kind, each in a file of its own beside this one.
const Handler& pauseHandler();
const Handler& bombHandler();
const Handler& backwardHandler();
const Handler& matchAllHandler();
const Handler& dyeHandler();
const Handler& lightningHandler();
const Handler& sameColourHandler();
const Handler& slowDownHandler();
const Handler& aimHandler();
const Handler& arrowHandler();

}  // namespace powerups

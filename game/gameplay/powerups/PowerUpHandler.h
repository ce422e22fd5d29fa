#pragma once

#include "engine/base/Vec2.h"

class Ball;
class LevelManager;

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

// What one kind of function ball does when it acts, on the level it acts in. The level manager
// finds the kind's handler in the power-up table, runs it, and then does what every kind shares:
// a function ball struck by the shot goes without acting, and the gaps close.
class Handler {
public:
    virtual ~Handler() = default;
    virtual void act(LevelManager& level, const Shot& shot) const = 0;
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

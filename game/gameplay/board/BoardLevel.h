#pragma once

#include "gameplay/track/CurvePoint.h"

#include "engine/base/Vec2.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
}

class Ball;

// What the balls and the launcher ask of the level they belong to. The level manager is one;
// they see it only through this, so its files and theirs do not depend on each other both ways.
class BoardLevel {
public:
    // Who a ball or the launcher belongs to: the level that was in play when it was made, for as
    // long as that level lives. Empty (or pointing at null) once it is gone, so a ball that
    // outlives its level asks nobody.
    using Membership = std::shared_ptr<BoardLevel*>;
    static Membership inPlay();
    static BoardLevel* of(const Membership& membership) { return membership ? *membership : nullptr; }

    // The track; index = curve position.
    virtual const std::vector<CurvePoint>& track() const = 0;
    virtual bool isUnderCrossSection(const Ball* ball) const = 0;
    // Back into the pool of idle balls.
    virtual void addToCachedBallArray(Ball* ball) = 0;
    // A ball the launcher fired is in flight; one that has left the board is in flight no more
    // and goes back into the pool.
    virtual void ballFired(Ball* ball) = 0;
    virtual void ballLeftBoard(Ball* ball) = 0;
    // Whether the launcher may fire once its cool-down ends.
    virtual bool acceptsShots() const = 0;
    // Where the launcher stands, and where idle balls and the launcher's hidden parts wait.
    virtual engine::Vec2 launcherPosition() const = 0;
    virtual engine::Vec2 parkingSpot() const = 0;
    // The node the balls and the launcher's sprites are children of; null for none.
    virtual engine::Node* boardNode() const = 0;
    // A sound of the board, asked of the level's scene.
    virtual void playSound(const char* path) const = 0;

protected:
    BoardLevel();
    ~BoardLevel();
    BoardLevel(const BoardLevel&) = delete;
    BoardLevel& operator=(const BoardLevel&) = delete;

private:
    Membership membership;
};

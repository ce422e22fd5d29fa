#pragma once

#include "engine/base/Vec2.h"

#include <map>

class Ball;
class LevelManager;

// A bot that plays the running level through the same touches a player makes: it reads the
// board, picks a shot and taps there. It never calls into the level manager.
//
// Each time the launcher can fire it looks for the shot that makes a run of three or more with
// the loaded ball, then with the next ball (tapping the launcher to swap), then a pair, and
// otherwise fires at the rear of the chain. Aim points lead the chain by the ball's flight
// time at 35 units per frame and the chain's measured speed.
class AutoPlayer {
public:
    // Frames to leave between two taps, so each tap's effect shows before the next choice.
    static constexpr int kTapGapFrames = 6;

    // Starts playing on every frame of the director's scheduler; stops on destruction.
    AutoPlayer();
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void tick(float dt);
    int getShotsTaken() const { return _shots; }
    int getSwaps() const { return _swaps; }

private:
    struct Shot {
        engine::Vec2 aim;
        int runLength = 0;
        int position = 0;
    };
    // The best shot for colour `type`; runLength 0 when there is none with a clear line.
    Shot bestShot(const LevelManager& manager, int type) const;
    engine::Vec2 leadPoint(const LevelManager& manager, const Ball* ball, const engine::Vec2& from) const;
    // The chain ball a straight shot towards `aim` meets first, or null.
    const Ball* firstHit(const LevelManager& manager, const engine::Vec2& from, const engine::Vec2& aim) const;
    void tap(const engine::Vec2& at);
    void measureSpeed(const LevelManager& manager);

    int _cooldown = 0;
    bool _touchDown = false;
    engine::Vec2 _touchAt;
    int _shots = 0;
    int _swaps = 0;
    bool _swappedLast = false;
    // Curve positions per frame, smoothed.
    float _chainSpeed = 0.0f;
    std::map<const Ball*, int> _lastPositions;
};

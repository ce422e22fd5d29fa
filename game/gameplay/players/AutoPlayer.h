#pragma once

#include "gameplay/board/BoardRules.h"

#include "engine/base/Vec2.h"

#include <unordered_map>
#include <vector>

class Ball;
class LevelManager;

// A bot that plays the running level through the same touches a player makes: it reads the
// board, picks a shot and taps there. It never calls into the level manager.
//
// Each time the launcher can fire it plays every candidate shot forward frame by frame: the
// ball's flight at 35 units per frame from the muzzle, and each chain ball moving on at the
// speed measured for it over the last frames. Of the shots that make a run of three or more
// with the loaded ball, or with the next ball after a swap, it takes the largest, nearest the
// hole; then one that makes a pair; then a shot that strikes a function ball; otherwise it
// swaps, or fires where the ball does least harm: past the chain if a line is clear, else
// into its rear. It taps gift boxes that drop, while the launcher is reloading so the tap
// cannot fire a shot.
class AutoPlayer {
public:
    // Frames to leave between two taps, so each tap's effect shows before the next choice.
    static constexpr int kTapGapFrames = 6;
    // Taps go this far from the pivot along the aim: clear of the swap square, near enough to
    // miss the buttons.
    static constexpr float kTapDistance = 90.0f;
    // Where a swap is tapped, from the pivot: inside the swap square.
    static constexpr float kSwapTapOffset = 20.0f;
    // Balls of one colour at most this many curve positions apart count as one run.
    static constexpr int kRunGap = board::kRunGap;

    // Whether a point is on the board with room for a ball.
    static bool isOnBoard(const engine::Vec2& p);

    // Starts playing on every frame of the director's scheduler; stops on destruction.
    AutoPlayer();
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void tick(float dt);
    int getShotsTaken() const { return _shots; }
    int getSwaps() const { return _swaps; }
    int getBoxesTapped() const { return _boxes; }

    // What one shot does, played forward.
    struct Outcome {
        const Ball* hit = nullptr;
        // 1: the fired ball goes in ahead of `hit`, 0: behind it.
        int side = 0;
        // Balls of the fired colour in a row once it is in, itself included; 0 on a miss.
        int run = 0;
        bool functionBall = false;
        // Flight frames until the hit.
        int frames = 0;
    };

private:
    struct Shot {
        engine::Vec2 direction;
        float value = -1e9f;
        Outcome outcome;
    };
    struct Motion {
        int position = 0;
        float speed = 0.0f;
        int seenFrame = 0;
    };

    void measureSpeeds(const LevelManager& manager);
    // The curve position `ball` is expected at `frames` from now.
    int predictedPosition(const Ball* ball, float frames) const;
    Outcome play(const LevelManager& manager, const engine::Vec2& direction, int type) const;
    // The steps of play: the chain balls (by index into _chain) near the line of flight from
    // `from`; the first of them the flight meets, where and when; whether that strike touches a
    // function ball; and the run the fired ball of colour `type` joins going in on `side`.
    struct Strike {
        int index = -1;
        int position = 0;
        int frames = 0;
        engine::Vec2 at;
    };
    std::vector<int> ballsNearFlight(const LevelManager& manager, const engine::Vec2& from,
                                     const engine::Vec2& direction) const;
    Strike firstStrike(const LevelManager& manager, const engine::Vec2& from, const engine::Vec2& direction,
                       const std::vector<int>& near) const;
    bool meetsFunctionBall(const LevelManager& manager, const Strike& strike) const;
    int runJoined(int struck, int side, int type) const;
    float valueOf(const LevelManager& manager, const Outcome& outcome) const;
    // The best shot for colour `type` among aims at the chain balls.
    Shot bestShot(const LevelManager& manager, int type) const;
    // A shot that misses the chain, or one into its rear.
    Shot harmlessShot(const LevelManager& manager, int type) const;
    bool collectGiftBox(const LevelManager& manager);
    // Whether the launcher can fire now and no shot on its way should land first.
    static bool readyToShoot(const LevelManager& manager);
    // One turn: swap when the next ball's best shot is worth the swap, else fire the loaded
    // ball's best shot, or a harmless one when no shot is worth much.
    void playTurn(const LevelManager& manager);
    // The next ball's best shot less the swap's cost; none when a swap is not to be made.
    Shot shotAfterSwap(const LevelManager& manager) const;
    void tap(const engine::Vec2& at);
    void fire(const LevelManager& manager, const engine::Vec2& direction);

    int _cooldown = 0;
    bool _touchDown = false;
    engine::Vec2 _touchAt;
    int _shots = 0;
    int _swaps = 0;
    int _boxes = 0;
    bool _swappedLast = false;
    int _frame = 0;
    std::unordered_map<const Ball*, Motion> _motion;
    // The chain in order, rear first, refreshed each frame.
    std::vector<const Ball*> _chain;
};

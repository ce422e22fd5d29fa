#pragma once

#include <cstdint>
#include <random>

class Ball;
class LevelManager;

// A player modelled on a person rather than a machine, to measure how hard a level is for the
// people who play it. It plays through the same queued touches as the expert bot and never
// calls into the level manager. Its own generator, seeded from the run's seed, keeps a run
// reproducible without disturbing the game's random draws.
//
// The human model, all of it:
// - Reaction: once the launcher holds a fresh ball the player needs a moment to look at the
//   board and move a finger: a delay drawn evenly from `reactionSeconds` before every shot and
//   every swap.
// - Choice: no looking ahead. The player aims at the nearest run on the board that matches the
//   loaded colour and can be seen past the rest of the chain (a straight line from the launcher
//   clear of other balls), a run of two or more before a single ball, and at where that run is
//   when the finger comes down, not where it will be when the ball arrives: the chain's speed
//   and the flight time are not allowed for.
// - Aim: the shot's direction is off by a normally distributed error of `aimErrorDegrees`.
// - Swaps: when nothing matches the loaded ball but the next one does, the player swaps with
//   `swapChance`; never twice in a row. Otherwise, with nothing to match, the ball goes at the
//   nearest ball of the chain.
// - Power-ups: while the hole's warning shows, the player reaches for the panel and loads the
//   first function ball in stock of backward, pause, slow-down and bomb, at most one every
//   `powerUpGapSeconds`, and fires it at the nearest ball. Gift boxes are left alone.
struct CasualModel {
    float reactionSeconds[2] = {0.35f, 0.6f};
    float aimErrorDegrees = 3.0f;
    float swapChance = 0.5f;
    float powerUpGapSeconds = 4.0f;
};

class CasualPlayer {
public:
    using Model = CasualModel;

    // Starts playing on every frame of the director's scheduler; stops on destruction.
    explicit CasualPlayer(std::uint32_t seed, const Model& model = Model{});
    ~CasualPlayer();
    CasualPlayer(const CasualPlayer&) = delete;
    CasualPlayer& operator=(const CasualPlayer&) = delete;

    void tick(float dt);
    int getShotsTaken() const { return _shots; }
    int getSwaps() const { return _swaps; }

    // The chain ball the player would aim at with a ball of colour `type`, or null when none on
    // the board matches.
    static const Ball* chooseTarget(const LevelManager& manager, int type);
    // The chain ball on the board nearest the launcher, or null.
    static const Ball* nearestBall(const LevelManager& manager);

private:
    float uniform();
    float normal();
    int reactionFrames();
    void tap(float x, float y);
    void aimAndFire(const LevelManager& manager, const Ball* target);
    // Taps a panel button when the chain is near the hole; false when there is none to tap.
    bool reachForPowerUp(const LevelManager& manager);

    Model _model;
    std::mt19937 _rng;
    // Frames left before the player acts on the loaded ball; -1 while not yet looking.
    int _waitFrames = -1;
    bool _touchDown = false;
    float _touchX = 0.0f;
    float _touchY = 0.0f;
    bool _swappedLast = false;
    int _frame = 0;
    int _lastPowerUpFrame = -1000000;
    int _shots = 0;
    int _swaps = 0;
};

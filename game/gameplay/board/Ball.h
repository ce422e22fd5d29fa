#pragma once

#include "gameplay/board/BallType.h"
#include "gameplay/board/BoardLevel.h"

#include "engine/base/Color.h"
#include "engine/render/Sprite.h"

// One ball: a link of the chain, a ball in the launcher's queue, a ball in flight or a spare in
// the level manager's pool. Its colour is `ballType`; it may also carry a function (power-up),
// which wears off 16 s after the ball has come on screen unless `expires` is 0.
class Ball : public engine::Sprite {
public:
    static constexpr int kHaloTag = 911915;
    // The colour symbol child of a plain colour ball.
    static constexpr int kColourSymbolTag = 911916;
    static constexpr int kRollingFrames = 48;
    // A function wears off this long after its ball came on screen.
    static constexpr float kFunctionLifetime = 16.0f;

    // A random colour.
    Ball();
    // A colour, or the tail marker; a function type gives a random colour instead (function
    // balls are made with initBallWithType / resetBallType).
    explicit Ball(BallType type);
    ~Ball() override;

    static Ball* create();
    static Ball* createWithType(BallType type);

    bool init() override;
    void initBallWithType(BallType type);
    // Drops every action, schedule and child first.
    void resetBallType(BallType type);
    // Readies the ball for the pool.
    void resetData();

    static bool isFunctionBall(int type) { return type >= kBallTypePause && type <= kLastFunctionType; }
    static bool isFunctionBall(const Ball* ball) { return ball && isFunctionBall(ball->functionType); }
    static engine::Color3B getColor(int type);
    static BallType getRandomBallType();
    static BallType getRandomFunctionBallType();
    // The colour integer part of (r * 7 + 51) for a uniform r in [0, 1); single-precision
    // rounding can reach 58, which is taken as the last colour.
    static BallType colorFromUnit(float r);

    // Whether plain colour balls wear the symbol of their colour, upright whatever way the ball
    // turns. Balls of the running scene take a change at once, others when they get a type.
    static void setColourSymbolsShown(bool shown);
    static bool colourSymbolsShown();

    // Turns the ball; its colour symbol turns back by as much, so it stays upright (the
    // parents of balls never turn).
    void setRotation(float degreesClockwise) override;

    // The rolling animation; only plain colour balls roll.
    void nextFrame(int frames);
    void previousFrame(int frames);
    // Puts the ball on curve position k of the level's track.
    void setCurrentPositionInCurve(int k);

    // One step of flight; scheduled every frame while the ball flies.
    void update(float dt) override;
    void removeStreak();
    void explode();
    void shrink();

    void checkBoundaryUpdate(float dt);
    void restoreBallTypeUpdate(float dt);

    BallType ballType = kBallTypeNone;
    BallType functionType = kBallTypeNone;
    bool inTransit = false;
    bool arrived = false;
    int positionInCurve = 0;
    int frameIndex = 0;
    int frameCount = kRollingFrames;
    float flightAngle = 0.0f;
    float flightSpeed = 35.0f;
    // Flags kept as floats: 1.0 or 0.0.
    float alive = 1.0f;
    float restoreTimer = 0.0f;
    float expires = 1.0f;

    // The level the ball belongs to (the one in play when it was made); null once that is gone.
    BoardLevel* level() const { return BoardLevel::of(_level); }

private:
    void showRollingFrame();
    // The colour whose symbol the ball should wear, none for none.
    BallType wantedColourSymbol() const;
    // Adds, updates or removes the colour symbol to match the ball and the switch.
    void refreshColourSymbol();

    // The level manager recolours balls by setting `ballType`; the picture follows at the next
    // rolling frame and the symbol at the next frame or turn.
    BallType _colourSymbolType = kBallTypeNone;
    BoardLevel::Membership _level = BoardLevel::inPlay();
};

#pragma once

#include "gameplay/board/BoardRules.h"

#include "engine/base/Vec2.h"

// The quadratic Bezier segment a track is being sampled from, parametrised by arc length.
// State is class-wide: init() makes one segment current and every other call reads it, so
// only one track may be built at a time (the game builds them on its single thread).
class Bezier {
public:
    // The rules' pi, for the track tools that reach it through here.
    static constexpr double kPi = board::kPi;

    static engine::Vec2 p0, p1, p2;
    static double ax, ay, bx, by;
    static double A, B, C;
    static double curveLength;
    // Samples the segment yields: its length over stepLength, rounded half down.
    static int step;
    // The segment is measured and sampled as a straight line.
    static bool straight;

    static void init(const engine::Vec2& start, const engine::Vec2& control, const engine::Vec2& end,
                     double stepLength);
    static bool isInALine(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
    // Arc length from parameter 0 to t.
    static double getLength(double t);
    // Speed |B'(t)|.
    static double s(double t);
    // The parameter at which the arc length is l, by Newton's method from t.
    static double InvertLength(double t, double l);
    // The parameter at which a straight segment has covered the share t0 of its line.
    static double straightParameter(double t0);
    // Sample i of the current segment, 0 ... step; anything else is the off-board marker.
    static void getAnchorPoint(int i, engine::Vec2& position, double& angle);
};

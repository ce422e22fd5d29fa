#pragma once

#include "gameplay/track/CurvePoint.h"

#include "engine/base/Vec2.h"

#include <vector>

// Numbers that describe one built track: what the rules check and what tells shapes apart.
struct TrackMetrics {
    int samples = 0;
    // First sample at which a ball is wholly on the board; -1 when none is.
    int firstOnBoard = -1;
    // Track between the board edge and the hole, in samples.
    int onBoardSamples = 0;
    // Closest approach of two samples more than kStretchSeparation samples apart.
    float closestStretches = 1e9f;
    int closestStretchesAt[2] = {-1, -1};
    // Closest approach of the hole to a sample more than kStretchSeparation samples before it.
    float holeClearance = 1e9f;
    int holeClearanceAt = -1;
    float launcherClearance = 1e9f;
    int launcherClearanceAt = -1;
    // A ball leaves the board again after it was wholly on it.
    int leavesBoardAt = -1;
    // Shortest and longest distance between samples one ball (kBallSamples) apart: touching
    // balls stand that far apart, so it should stay near a diameter.
    float ballGapMin = 1e9f;
    int ballGapMinAt = -1;
    float ballGapMax = 0.0f;
    int ballGapMaxAt = -1;
    // Radius of the tightest turn a ball makes over its own length, on the board.
    float tightestTurnRadius = 1e9f;

    // Shape descriptors over the on-board part, in turns (360 degrees).
    double tangentTurnNet = 0.0;        // |signed turning of the tangent|
    double tangentTurnTotal = 0.0;      // total |turning|
    double launcherWindingNet = 0.0;    // |signed angle swept around the launcher|
    double launcherWindingTotal = 0.0;  // total |angle swept| around the launcher
    int bends = 0;                      // alternations of the turning direction (serpentines, petals)
    int sharpTurns = 0;                 // turns of more than 75 degrees within two ball lengths
    int hairpins = 0;                   // turns of more than 150 degrees within three ball lengths
    float straightShare = 0.0f;         // share of the on-board track that runs straight
    float verticalShare = 0.0f;         // share of it heading within 45 degrees of vertical

    // Average turning over one ball's length, degrees: how curvy the track is.
    double turningPerBall() const
    {
        return onBoardSamples > 0 ? tangentTurnTotal * 360.0 * 28.0 / onBoardSamples : 0.0;
    }
};

inline constexpr int kStretchSeparation = 60;
inline constexpr float kMinStretchDistance = 60.0f;
inline constexpr float kMinHoleClearance = 80.0f;
inline constexpr float kMinLauncherClearance = 110.0f;
inline constexpr float kBallRadius = 28.0f;
// Samples between the centres of two touching balls.
inline constexpr int kBallSamples = 28;
// Touching balls may stand this close on the inside of a bend (a turn of about 45 units'
// radius) and this far apart where the samples are stretched; level 1 keeps 54.5 to 56.2.
inline constexpr float kMinBallGap = 52.0f;
inline constexpr float kMaxBallGap = 60.0f;

TrackMetrics measureTrack(const std::vector<CurvePoint>& track, engine::Vec2 launcher);
bool isOnBoard(engine::Vec2 point, float margin);

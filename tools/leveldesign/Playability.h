#pragma once

#include "LevelDesign.h"

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

// What a person needs from a level, beyond a track that draws well: time to read the board
// before the chain is dangerous, and a hole that can be seen and is not under a finger.

// After the fast roll-in the chain head may have covered at most this share of the track: a
// roll-in that carries the chain most of the way leaves no room to recover from a slow start.
inline constexpr double kMaxRollInFill = 0.55;
// With no shots at all, the chain takes at least this long from the end of the roll-in to the
// hole: time for a person to look at the board, find runs and take the first dozen shots.
inline constexpr double kMinSecondsToHole = 25.0;
// Clear board between the hole's warning and any control, in units (one ball diameter): a
// player must see the chain arrive and must not press a button when aiming at the hole.
inline constexpr float kMinControlClearance = 56.0f;
// Clear board between a ball on the track and any control: a click on a ball's edge must hit
// the board, and a ball must not hide under a button.
inline constexpr float kMinTrackControlClearance = 8.0f;

// A level played with nobody shooting, on the game's own level manager.
struct NoShotRun {
    int samples = 0;
    // The front ball's curve position when the roll-in ends.
    int rollInHead = 0;
    // That position as a share of the track.
    double rollInFill = 0.0;
    // From the end of the roll-in until the chain reaches the hole and starts to roll out;
    // negative when it never did.
    double secondsToHole = -1.0;
    // How fast the chain head creeps on after the roll-in, curve positions per second.
    double headSpeed = 0.0;
};

// Plays the design's track (not the catalogue's) with the level's own counts.
NoShotRun playWithoutShots(const LevelDesign& design);

// The track length, in samples, at which a level of `level`'s counts gives the chain `seconds`
// from the end of the roll-in to the hole; measured once per roll-in count on the game.
int samplesForSecondsToHole(int level, double seconds);
// What playWithoutShots would find on a track of `samples`, from the same measurements.
NoShotRun predictWithoutShots(int level, int samples);

// A control on the board of a level, in design units.
struct Control {
    std::string name;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    float distanceTo(engine::Vec2 p) const;
};

// The function-ball panel column (as tall as with every kind in stock) on the level's side,
// the pause button on its side, and the score bar.
std::vector<Control> levelControls(int level);
// How far the warning drawn around the hole reaches from its centre.
float holeWarningRadius();

struct ControlClearance {
    // Board left between the warning's edge and the nearest control; negative on overlap.
    float clear = 1e9f;
    std::string control;
};
ControlClearance holeClearanceFromControls(int level, engine::Vec2 hole);

struct TrackControlClearance {
    // Board left between a ball's edge and the nearest control; negative on overlap.
    float clear = 1e9f;
    std::string control;
    int sample = -1;
};
// Over the samples inside the design area: what lies off it is never under a finger.
TrackControlClearance trackClearanceFromControls(int level, const std::vector<CurvePoint>& track);

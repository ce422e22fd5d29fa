#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

inline constexpr int kBallSize = 56;
inline constexpr int kRollFrames = 48;

// A colour ball rolled by `frame` of 48 steps (frame 0 is the picture of "b0c01.png"). The
// marking turns towards the picture's bottom edge as the frame grows, which is the direction
// the ball rolls on the track.
Canvas drawColourBall(const BallColour& colour, int frame);
// A colour ball carrying a power-up symbol ("b0c<power>.png").
Canvas drawColourPowerBall(const BallColour& colour, const PowerInfo& power);
// The colourless ball of a power-up ("fb<power>.png").
Canvas drawPowerBall(const PowerInfo& power);
// White pop-up icon of a power-up, tinted by the game with the ball's colour.
Canvas drawPowerIcon(const PowerInfo& power);
// The tail marker behind the last ball.
Canvas drawTailMarker();
// The blue halo of function balls.
Canvas drawHalo();
// Burst frame 1..4 of a cleared ball.
Canvas drawBurst(int frame);
// A fragment of a cleared ball, in the ball's colour.
Canvas drawFragment(const BallColour& colour);

}  // namespace assetgen

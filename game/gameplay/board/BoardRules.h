#pragma once

#include "gameplay/GameShape.h"
#include "gameplay/board/BallType.h"

// The board's rules in one place: the gameplay code, the bots and the screens read them here, so a
// rule changed here changes everywhere at once.

namespace board {

// π as the rules take it wherever degrees become radians.
inline constexpr double kPi = 3.1415926;

// A ball is 56 units across and 28 curve positions (of 2 units) long.
inline constexpr float kBallDiameter = 56.0f;
inline constexpr int kBallSpacing = 28;

// A flying ball hits a chain ball whose track sample is within a diameter; function balls beside
// the struck ball are hit from a little further.
inline constexpr float kHitReach = kBallDiameter;
inline constexpr float kNeighbourReach = 66.0f;
// Balls further apart than this along the track are not one run.
inline constexpr int kRunGap = 29;
// Less than a ball's width of room between two chain balls.
inline constexpr int kTightRoom = 55;

// A fired ball flies this far a frame, from this far ahead of the launcher's pivot.
inline constexpr float kFlightSpeed = 35.0f;
inline constexpr float kMuzzleOffset = 50.0f;
// A flying ball whose last position lies outside this rectangle has left the board.
inline constexpr float kFlightLeft = shape::kBoardLeft;
inline constexpr float kFlightBottom = shape::kBoardBottom;
inline constexpr float kFlightRight = shape::kBoardRight;
inline constexpr float kFlightTop = shape::kBoardTop;

// Chain motion ticks: normal and slowed.
inline constexpr float kNormalTick = 1.0f / 48.0f;
inline constexpr float kSlowTick = 1.0f / 24.0f;

// Draw order of the board's layer, back to front. Equal numbers draw in the order added.
enum ZOrder : int {
    kUnderlayZOrder = -2,
    kBackgroundZOrder = -1,
    kStreakZOrder = 298,
    kBallZOrder = 300,  // chain balls, the tail marker, carriers, the launcher's queue
    kPauseMenuZOrder = 300,
    kLauncherZOrder = 301,
    kReplacedBallZOrder = 302,
    kEffectLayerZOrder = 303,
    kDangerZOrder = 400,
    kDecorationZOrder = 500,
    kGiftGlowZOrder = 598,
    kPanelZOrder = 598,
    kGiftBoxZOrder = 599,
    kHudZOrder = 599,
    kPopupZOrder = 600,  // score pop-ups, flashes, bolts, the path guide
    kFlashZOrder = 602,
    kExplosionParticlesZOrder = 603,
    kShopAbovePauseZOrder = 700,
};

// The level's music, and the music while the hole's warning is up.
inline constexpr const char* kLevelMusic = "sound/bg_gameplay.mp3";
inline constexpr const char* kUrgentMusic = "sound/bgurgent.mp3";

// Balls whose function is match-all or dye join no run of one colour.
constexpr bool breaksRuns(int functionType)
{
    return functionType == kBallTypeMatchAll || functionType == kBallTypeDye;
}

}  // namespace board

#pragma once

// Kinds of ball. The numbers are stored in ball fields, passed around and used as keys of the
// function-ball inventory, so they never change.
enum BallType : int {
    kBallTypeNone = 0,
    kBallTypeTail = 1,  // the marker that follows the last ball of the chain

    // Functions (power-ups), 2 ... 11.
    kBallTypePause = 2,
    kBallTypeBomb = 3,
    kBallTypeBackward = 4,
    kBallTypeMatchAll = 5,
    kBallTypeDye = 6,
    kBallTypeLightning = 7,
    kBallTypeSameColor = 8,
    kBallTypeSlowDown = 9,
    kBallTypeAim = 10,
    kBallTypeArrow = 11,
    // The last function: every type from kBallTypePause to here is one (powerups/PowerUps.h).
    kLastFunctionType = kBallTypeArrow,

    // The seven colours, 51 ... 57.
    kBallTypeCyan = 51,
    kBallTypeGreen = 52,
    kBallTypePurple = 53,
    kBallTypeYellow = 54,
    kBallTypeRed = 55,
    kBallTypeBlue = 56,
    kBallTypeOrange = 57,
};

inline constexpr bool isColorBallType(int type)
{
    return type >= kBallTypeCyan && type <= kBallTypeOrange;
}

#include "gameplay/track/LevelCatalogue.h"

#include "gameplay/track/DesignedLevels.h"
#include "gameplay/track/TrackBuilder.h"

#include <array>
#include <cassert>

namespace LevelCatalogue {
namespace {

using engine::Vec2;

constexpr std::array<Vec2, 16> kLevel1Points{{
    {112, 856},
    {1, 770},
    {6, 639},
    {237, 496},
    {180, 119},
    {620, 98},
    {940, 96},
    {1023, 148},
    {1029, 381},
    {964, 556},
    {756, 571},
    {430, 580},
    {373, 382},
    {542, 250},
    {751, 224},
    {961, 255},
}};

constexpr std::array<Vec2, 16> kLevel2Points{{
    {-115, 414},
    {-60, 414},
    {1, 414},
    {122, 491},
    {355, 599},
    {656, 525},
    {957, 538},
    {1070, 351},
    {935, 191},
    {623, 268},
    {392, 202},
    {282, 128},
    {350, 44},
    {639, 54},
    {854, 60},
    {1113, 69},
}};

// Levels 1 ... 10.
constexpr std::array<Vec2, 10> kThemeOneLaunchers{{
    {661, 408},
    {430, 372},
    {872, 283},
    {540, 355},
    {583, 87},
    {728, 341},
    {715, 355},
    {684, 346},
    {683, 348},
    {634, 421},
}};

// Rows are themes, columns the level's place in its theme.
constexpr std::array<std::array<int, kLevelsPerTheme>, kThemeCount> kTotalBalls{{
    {80, 90, 100, 110, 120, 130, 140, 150, 160, 170},
    {100, 120, 130, 140, 150, 160, 170, 180, 190, 210},
    {120, 130, 140, 150, 160, 170, 180, 190, 200, 210},
    {130, 140, 150, 160, 170, 180, 190, 200, 210, 220},
    {140, 150, 160, 170, 180, 190, 200, 210, 220, 230},
    {150, 160, 170, 180, 190, 200, 210, 220, 230, 240},
    {160, 170, 180, 190, 200, 210, 220, 230, 240, 250},
    {170, 180, 190, 200, 210, 220, 230, 240, 250, 260},
    {180, 190, 200, 210, 220, 230, 240, 250, 260, 280},
    {190, 200, 210, 220, 230, 240, 250, 260, 270, 300},
    {190, 200, 210, 220, 230, 240, 250, 260, 270, 300},
}};

int rollInBalls(int level)
{
    if (level <= 3 || (level >= 21 && level <= 25)) {
        return 20;
    }
    if (level <= 15) {
        return 15;
    }
    return 35;
}

}  // namespace

bool isValidLevel(int level)
{
    return shape::isLevel(level);
}

int themeOfLevel(int level)
{
    return shape::themeOfLevel(level);
}

LevelRecord levelRecord(int level)
{
    assert(isValidLevel(level) && "levels are numbered 1 ... shape::kLevelCount");
    LevelRecord record;
    if (level == 1) {
        record.controlPoints = kLevel1Points;
    } else if (level == 2) {
        record.controlPoints = kLevel2Points;
    } else {
        record.controlPoints = DesignedLevels::controlPoints(level);
    }
    record.launcherPosition = level < DesignedLevels::kFirstLauncherLevel
                                  ? kThemeOneLaunchers[static_cast<std::size_t>(level - 1)]
                                  : DesignedLevels::launcherPosition(level);
    record.rollInBalls = rollInBalls(level);
    const int theme = themeOfLevel(level);
    record.totalBalls =
        kTotalBalls[static_cast<std::size_t>(theme - 1)][static_cast<std::size_t>((level - 1) % kLevelsPerTheme)];
    return record;
}

int sameColorRunMax(int level)
{
    switch (level) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 8:
            return 4;
        default:
            return 3;
    }
}

engine::Vec2 trackShift(int level)
{
    switch (level) {
        case 5:
        case 62:
            return {0.0f, -27.0f};
        case 7:
            return {0.0f, -15.0f};
        case 52:
            return {40.0f, -28.0f};
        case 53:
        case 56:
            return {0.0f, -12.0f};
        default:
            return {0.0f, 0.0f};
    }
}

void buildLevelTrack(int level, std::vector<CurvePoint>& track)
{
    buildTrack(levelRecord(level).controlPoints, track);
    const Vec2 shift = trackShift(level);
    if (shift != Vec2::ZERO) {
        for (CurvePoint& sample : track) {
            sample.position += shift;
        }
    }
}

}  // namespace LevelCatalogue

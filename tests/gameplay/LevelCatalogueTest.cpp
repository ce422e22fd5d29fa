#include <gtest/gtest.h>

#include "gameplay/track/LevelCatalogue.h"
#include "gameplay/track/TrackBuilder.h"

#include <vector>

using engine::Vec2;
namespace catalogue = LevelCatalogue;

TEST(LevelCatalogue, CountsRulesAndShiftsByLevel)
{
    struct Case {
        int level;
        int theme;
        int rollIn;
        int total;
        int runMax;
        Vec2 shift;
    };
    // Many rows sit on both sides of a change. Themes span ten levels, so 10 gives theme 1 and 11
    // gives theme 2; the roll-in goes from 15 to 35 between levels 15 and 16, and from 20 to 35
    // between 25 and 26.
    const Case cases[] = {
        {1, 1, 20, 80, 4, {0, 0}},     {2, 1, 20, 90, 4, {0, 0}},      {3, 1, 20, 100, 4, {0, 0}},
        {4, 1, 15, 110, 4, {0, 0}},    {5, 1, 15, 120, 4, {0, -27}},   {6, 1, 15, 130, 3, {0, 0}},
        {7, 1, 15, 140, 3, {0, -15}},  {8, 1, 15, 150, 4, {0, 0}},     {10, 1, 15, 170, 3, {0, 0}},
        {11, 2, 15, 100, 3, {0, 0}},   {15, 2, 15, 150, 3, {0, 0}},    {16, 2, 35, 160, 3, {0, 0}},
        {20, 2, 35, 210, 3, {0, 0}},   {21, 3, 20, 120, 3, {0, 0}},    {25, 3, 20, 160, 3, {0, 0}},
        {26, 3, 35, 170, 3, {0, 0}},   {52, 6, 35, 160, 3, {40, -28}}, {53, 6, 35, 170, 3, {0, -12}},
        {56, 6, 35, 200, 3, {0, -12}}, {62, 7, 35, 170, 3, {0, -27}},  {90, 9, 35, 280, 3, {0, 0}},
        {100, 10, 35, 300, 3, {0, 0}}, {101, 11, 35, 190, 3, {0, 0}},  {110, 11, 35, 300, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        const catalogue::LevelRecord record = catalogue::levelRecord(c.level);
        EXPECT_EQ(catalogue::themeOfLevel(c.level), c.theme) << "level " << c.level;
        EXPECT_EQ(record.rollInBalls, c.rollIn) << "level " << c.level;
        EXPECT_EQ(record.totalBalls, c.total) << "level " << c.level;
        EXPECT_EQ(catalogue::sameColorRunMax(c.level), c.runMax) << "level " << c.level;
        EXPECT_EQ(catalogue::trackShift(c.level), c.shift) << "level " << c.level;
    }
}

TEST(LevelCatalogue, FirstLevelsAreTheGivenOnes)
{
    const catalogue::LevelRecord one = catalogue::levelRecord(1);
    // Asserted, not just expected, because front, index 7 and back would read outside a shorter
    // list.
    ASSERT_EQ(one.controlPoints.size(), 16u);
    EXPECT_EQ(one.controlPoints.front(), Vec2(112, 856));
    EXPECT_EQ(one.controlPoints[7], Vec2(1023, 148));
    EXPECT_EQ(one.controlPoints.back(), Vec2(961, 255));
    EXPECT_EQ(one.launcherPosition, Vec2(661, 408));

    const catalogue::LevelRecord two = catalogue::levelRecord(2);
    ASSERT_EQ(two.controlPoints.size(), 16u);
    EXPECT_EQ(two.controlPoints.front(), Vec2(-115, 414));
    EXPECT_EQ(two.controlPoints.back(), Vec2(1113, 69));
    EXPECT_EQ(two.launcherPosition, Vec2(430, 372));

    const Vec2 launchers[] = {{872, 283}, {540, 355}, {583, 87},  {728, 341},
                              {715, 355}, {684, 346}, {683, 348}, {634, 421}};
    for (int level = 3; level <= 10; ++level) {
        // The array starts at level 3, so level 3 reads index 0 and level 10 reads index 7.
        EXPECT_EQ(catalogue::levelRecord(level).launcherPosition, launchers[level - 3]) << "level " << level;
    }
}

TEST(LevelCatalogue, LevelOneBuildsAboutSixteenHundredSamplesFromItsFirstPoint)
{
    std::vector<CurvePoint> track;
    catalogue::buildLevelTrack(1, track);
    EXPECT_NEAR(static_cast<double>(track.size()), 1600.0, 100.0);
    EXPECT_EQ(track.front().position, Vec2(112, 856));
    // Ends one step short of the midpoint of the last two control points.
    EXPECT_NEAR(track.back().position.distance({856, 239.5f}), 2.0f, 0.1f);
}

TEST(LevelCatalogue, EveryLevelBuildsATrack)
{
    // One vector serves all levels, so each build has to replace what the last one left. If builds
    // appended, three tracks of at least 1300 samples would already pass the limit of 2800.
    std::vector<CurvePoint> track;
    for (int level = 1; level <= catalogue::kLevelCount; ++level) {
        catalogue::buildLevelTrack(level, track);
        EXPECT_GE(track.size(), 1300u) << "level " << level;
        EXPECT_LE(track.size(), 2800u) << "level " << level;
    }
}

TEST(LevelCatalogue, LevelFiftyTwoIsShiftedFromItsControlPoints)
{
    std::vector<CurvePoint> shifted;
    catalogue::buildLevelTrack(52, shifted);
    std::vector<CurvePoint> plain;
    // This builds straight from the control points and so leaves the level's shift out.
    buildTrack(catalogue::levelRecord(52).controlPoints, plain);
    ASSERT_EQ(shifted.size(), plain.size());
    // Two empty tracks would have equal sizes and skip the loop, so the test would pass without
    // comparing anything.
    ASSERT_FALSE(plain.empty());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The comparison is exact. Adding the shift to finished samples keeps it so, while moving
        // the control points before the build could round differently. A shift turns nothing, so
        // the angles stay equal too.
        ASSERT_EQ(shifted[i].position, plain[i].position + Vec2(40, -28)) << "sample " << i;
        ASSERT_EQ(shifted[i].angle, plain[i].angle) << "sample " << i;
    }
}

TEST(LevelCatalogue, RebuildingALevelGivesTheSameTrack)
{
    std::vector<CurvePoint> first;
    catalogue::buildLevelTrack(37, first);
    std::vector<CurvePoint> other;
    // Another level is built in between so that anything a build leaves behind would show up in
    // the second build of level 37.
    catalogue::buildLevelTrack(8, other);
    std::vector<CurvePoint> again;
    catalogue::buildLevelTrack(37, again);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].position, again[i].position) << "sample " << i;
        ASSERT_EQ(first[i].angle, again[i].angle) << "sample " << i;
    }
}

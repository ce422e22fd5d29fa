#include <gtest/gtest.h>

#include "gameplay/track/Bezier.h"
#include "gameplay/track/CurvePoint.h"
#include "gameplay/track/TrackBuilder.h"

#include <array>
#include <cmath>
#include <vector>

using engine::Vec2;

namespace {

std::vector<CurvePoint> build(const std::vector<Vec2>& points)
{
    std::vector<CurvePoint> track;
    buildTrack(points, track);
    return track;
}

}  // namespace

TEST(CurvePoint, StartsOffTheBoardWithNoAngle)
{
    CurvePoint point;
    EXPECT_TRUE(point.init());
    EXPECT_EQ(point.position, Vec2(-1984.0f, -1984.0f));
    EXPECT_EQ(point.angle, 0.0f);
}

TEST(Bezier, StepCountRoundsHalfDown)
{
    struct Case {
        float length;
        int steps;
    };
    // Length over spacing: 5.0 gives 2.5 and rounds down to 2, 5.2 gives 2.6 and rounds up to 3,
    // 1.0 gives 0.5 and so no step at all.
    for (const Case& c : {Case{5.0f, 2}, Case{5.2f, 3}, Case{4.9f, 2}, Case{1.0f, 0}, Case{1.1f, 1}}) {
        // With the control point halfway, the curve is a straight line and its length is exactly
        // the distance between the ends.
        Bezier::init({0, 0}, {c.length / 2, 0}, {c.length, 0}, 2.0);
        EXPECT_DOUBLE_EQ(Bezier::curveLength, c.length) << "length " << c.length;
        EXPECT_EQ(Bezier::step, c.steps) << "length " << c.length;
    }
}

TEST(Bezier, AnchorIndicesOutsideTheSegmentGiveTheOffBoardMarker)
{
    Bezier::init({10, 20}, {60, 90}, {110, 20}, 2.0);
    ASSERT_GT(Bezier::step, 10);
    Vec2 position;
    // Starts away from zero so that the check shows the call wrote the angle. Valid indices run
    // from 0 to step inclusive; step itself is the segment's end.
    double angle = 1.0;
    for (int i : {-1, Bezier::step + 1, Bezier::step + 100}) {
        Bezier::getAnchorPoint(i, position, angle);
        EXPECT_EQ(position, CurvePoint::kOffBoard) << "index " << i;
        EXPECT_EQ(angle, 0.0) << "index " << i;
    }
    Bezier::getAnchorPoint(Bezier::step, position, angle);
    EXPECT_NEAR(position.x, 110.0f, 1e-3f);
    EXPECT_NEAR(position.y, 20.0f, 1e-3f);
    EXPECT_NEAR(angle, -54.46, 0.01);  // atan2(-70, 50): heading down to the right at the end
}

TEST(Bezier, DegenerateSegmentHasNoLengthAndNoSamples)
{
    Bezier::init({5, 5}, {5, 5}, {5, 5}, 2.0);
    EXPECT_EQ(Bezier::curveLength, 0.0);
    EXPECT_EQ(Bezier::step, 0);
    Vec2 position;
    double angle = 0.0;
    // Index 0 is off the board as well when there are no steps to divide the segment into.
    Bezier::getAnchorPoint(0, position, angle);
    EXPECT_EQ(position, CurvePoint::kOffBoard);
    EXPECT_TRUE(build({{5, 5}, {5, 5}, {5, 5}}).empty());
}

TEST(Bezier, ControlPointOnTheStartStillSamples)
{
    // Zero speed at t = 0 must not turn the inversion into 0/0.
    Bezier::init({0, 0}, {0, 0}, {40, 30}, 2.0);
    Vec2 position;
    double angle = 0.0;
    Bezier::getAnchorPoint(0, position, angle);
    EXPECT_EQ(position, Vec2(0, 0));
    Bezier::getAnchorPoint(Bezier::step / 2, position, angle);
    EXPECT_FALSE(std::isnan(position.x));
}

TEST(TrackBuilder, ThreeControlPointsMakeOneSegmentFromTheFirstToTheLastMidpoint)
{
    const auto track = build({{0, 0}, {100, 200}, {300, 0}});
    // The end is the midpoint of the last two control points: ((100 + 300) / 2, (200 + 0) / 2) =
    // (200, 100).
    Bezier::init({0, 0}, {100, 200}, {200, 100}, 2.0);
    ASSERT_EQ(static_cast<int>(track.size()), Bezier::step);
    EXPECT_EQ(track.front().position, Vec2(0, 0));
    // The segment's end is left for a next segment, so the last sample is one step short.
    EXPECT_NEAR(track.back().position.distance({200, 100}), 2.0f, 0.05f);
}

// A straight segment is sampled by length too, wherever its control point lies on it: a
// repeated control point (the control on an end) once crowded the samples towards that end.
TEST(TrackBuilder, StraightSegmentsAreSampledTwoUnitsApart)
{
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float heading;
    };
    const Case cases[] = {
        {"control off centre", {{0, 0}, {30, 0}, {200, 0}}, 0.0f},
        {"control on the end", {{0, 0}, {100, 0}, {100, 0}}, 0.0f},
        {"control on the start", {{0, 0}, {0, 0}, {0, 200}}, 90.0f},
        {"control halfway", {{0, 0}, {50, 50}, {150, 150}}, 45.0f},
    };
    for (const Case& c : cases) {
        const auto track = build(c.points);
        ASSERT_GT(track.size(), 20u) << c.name;
        EXPECT_EQ(track.front().position, c.points.front()) << c.name;
        for (std::size_t i = 1; i < track.size(); ++i) {
            EXPECT_NEAR(track[i].position.distance(track[i - 1].position), 2.0f, 0.05f)
                << c.name << ", between samples " << i - 1 << " and " << i;
        }
        for (const CurvePoint& sample : track) {
            EXPECT_NEAR(sample.angle, c.heading, 1e-3f) << c.name;
        }
    }
}

TEST(TrackBuilder, CurvedSamplesAreTwoUnitsApartAndJoinSegmentsWithoutRepeats)
{
    // Five control points make three segments, joined at (150, 300) and (300, 150). A sample
    // repeated at a join would show as a gap near 0, a skipped one as a gap near 4.
    const auto track = build({{0, 0}, {0, 300}, {300, 300}, {300, 0}, {600, 0}});
    ASSERT_GT(track.size(), 300u);
    for (std::size_t i = 1; i < track.size(); ++i) {
        const float gap = track[i].position.distance(track[i - 1].position);
        EXPECT_NEAR(gap, 2.0f, 0.1f) << "between samples " << i - 1 << " and " << i;
    }
    EXPECT_NEAR(track.front().angle, 90.0f, 1e-4f);  // heading straight up at the start
}

TEST(TrackBuilder, FewerThanThreePointsGiveNoTrack)
{
    // Starts with three entries to show that an earlier track is cleared, not left in place.
    std::vector<CurvePoint> track(3);
    const std::array<Vec2, 2> points{{{0, 0}, {100, 0}}};
    buildTrack(points, track);
    EXPECT_TRUE(track.empty());
}

#include "TrackMetrics.h"

#include "gameplay/track/Bezier.h"
#include "gameplay/track/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using engine::Vec2;

namespace {

// Brings an angle into (-180, 180], so a difference of headings is the short way round: from 179
// to -179 the raw difference is -358 and the result is 2.
double wrapDegrees(double degrees)
{
    while (degrees > 180.0) {
        degrees -= 360.0;
    }
    while (degrees <= -180.0) {
        degrees += 360.0;
    }
    return degrees;
}

// Turning of the tangent from sample i to sample j, degrees, signed (left positive).
double turning(const std::vector<CurvePoint>& track, std::size_t i, std::size_t j)
{
    // Adding up wrapped steps keeps turns beyond half a circle: a loop of 200 degrees gives 200,
    // where wrapping the difference of its two end angles would give -160. j must be a valid
    // index.
    double sum = 0.0;
    for (std::size_t k = i + 1; k <= j; ++k) {
        sum += wrapDegrees(static_cast<double>(track[k].angle) - track[k - 1].angle);
    }
    return sum;
}

// Closest pair of samples more than kStretchSeparation apart, through a grid of cells as wide
// as the distance of interest, so only neighbouring cells need comparing.
void measureStretches(const std::vector<CurvePoint>& track, TrackMetrics& m)
{
    constexpr float cell = 64.0f;
    // cx goes into the upper 32 bits and cy into the lower. The mask stops the sign bits of a
    // negative cy from spilling over cx.
    auto key = [](int cx, int cy) { return (static_cast<long long>(cx) << 32) ^ (cy & 0xffffffffLL); };
    std::unordered_map<long long, std::vector<int>> grid;
    grid.reserve(track.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        const Vec2 p = track[i].position;
        grid[key(static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.y / cell)))].push_back(
            static_cast<int>(i));
    }
    for (std::size_t i = 0; i < track.size(); ++i) {
        const Vec2 p = track[i].position;
        const int cx = static_cast<int>(std::floor(p.x / cell));
        const int cy = static_cast<int>(std::floor(p.y / cell));
        // Two samples less than 64 apart lie at most one cell apart on each axis, so these nine
        // cells hold every such pair. A larger closestStretches is not exact, and it stays 1e9
        // when no pair is met. Keep the cell at least as wide as kMinStretchDistance, now 60.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto found = grid.find(key(cx + dx, cy + dy));
                if (found == grid.end()) {
                    continue;
                }
                for (int j : found->second) {
                    // Also drops each j before i, so a pair is compared once. j = i + 60 is
                    // skipped, j = i + 61 counts.
                    if (j - static_cast<int>(i) <= kStretchSeparation) {
                        continue;
                    }
                    const float d = p.distance(track[static_cast<std::size_t>(j)].position);
                    if (d < m.closestStretches) {
                        m.closestStretches = d;
                        m.closestStretchesAt[0] = static_cast<int>(i);
                        m.closestStretchesAt[1] = j;
                    }
                }
            }
        }
    }
}

}  // namespace

bool isOnBoard(Vec2 point, float margin)
{
    return point.x >= margin && point.y >= margin && point.x <= LevelCatalogue::kBoardWidth - margin &&
           point.y <= LevelCatalogue::kBoardHeight - margin;
}

TrackMetrics measureTrack(const std::vector<CurvePoint>& track, Vec2 launcher)
{
    TrackMetrics m;
    m.samples = static_cast<int>(track.size());
    if (track.empty()) {
        return m;
    }
    const std::size_t n = track.size();
    const Vec2 hole = track.back().position;

    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = track[i].position;
        const bool whollyOn = isOnBoard(p, kBallRadius);
        if (m.firstOnBoard < 0 && whollyOn) {
            m.firstOnBoard = static_cast<int>(i);
        } else if (m.firstOnBoard >= 0 && !whollyOn && m.leavesBoardAt < 0) {
            m.leavesBoardAt = static_cast<int>(i);
        }
        const float toLauncher = p.distance(launcher);
        if (toLauncher < m.launcherClearance) {
            m.launcherClearance = toLauncher;
            m.launcherClearanceAt = static_cast<int>(i);
        }
        if (n - 1 - i > static_cast<std::size_t>(kStretchSeparation)) {
            const float toHole = p.distance(hole);
            if (toHole < m.holeClearance) {
                m.holeClearance = toHole;
                m.holeClearanceAt = static_cast<int>(i);
            }
        }
    }
    measureStretches(track, m);
    for (std::size_t i = 0; i + kBallSamples < n; ++i) {
        const float gap = track[i].position.distance(track[i + kBallSamples].position);
        if (gap < m.ballGapMin) {
            m.ballGapMin = gap;
            m.ballGapMinAt = static_cast<int>(i);
        }
        if (gap > m.ballGapMax) {
            m.ballGapMax = gap;
            m.ballGapMaxAt = static_cast<int>(i);
        }
    }
    if (m.firstOnBoard < 0) {
        return m;
    }

    const std::size_t first = static_cast<std::size_t>(m.firstOnBoard);
    m.onBoardSamples = static_cast<int>(n - first);

    // A ball's own length is 28 samples; its turn over that length gives the radius.
    constexpr std::size_t ball = kBallSamples;
    int straight = 0;
    int vertical = 0;
    int lastBendSign = 0;
    std::size_t sharpCooldown = first;
    std::size_t hairpinCooldown = first;
    double previousAround = std::atan2(track[first].position.y - launcher.y, track[first].position.x - launcher.x);
    double aroundNet = 0.0;
    double turnNet = 0.0;
    for (std::size_t i = first; i < n; ++i) {
        const double heading = track[i].angle * Bezier::kPi / 180.0;
        if (std::fabs(std::sin(heading)) > std::sqrt(0.5)) {
            ++vertical;
        }
        if (i > first) {
            const double step = wrapDegrees(static_cast<double>(track[i].angle) - track[i - 1].angle);
            turnNet += step;
            m.tangentTurnTotal += std::fabs(step) / 360.0;
            const double around = std::atan2(track[i].position.y - launcher.y, track[i].position.x - launcher.x);
            const double sweep = wrapDegrees((around - previousAround) * 180.0 / Bezier::kPi);
            aroundNet += sweep;
            m.launcherWindingTotal += std::fabs(sweep) / 360.0;
            previousAround = around;
        }
        if (i + ball < n) {
            const double overBall = turning(track, i, i + ball);
            const double radians = std::fabs(overBall) * Bezier::kPi / 180.0;
            if (radians > 1e-6) {
                m.tightestTurnRadius = std::min(m.tightestTurnRadius, static_cast<float>(2.0 * ball / radians));
            }
            if (std::fabs(overBall) < 3.0) {
                ++straight;
            }
            // A bend counts once the track turns the other way by a clear amount.
            if (std::fabs(overBall) > 12.0) {
                const int sign = overBall > 0 ? 1 : -1;
                if (lastBendSign != 0 && sign != lastBendSign) {
                    ++m.bends;
                }
                lastBendSign = sign;
            }
        }
        if (i >= sharpCooldown && i + 2 * ball < n && std::fabs(turning(track, i, i + 2 * ball)) > 75.0) {
            ++m.sharpTurns;
            sharpCooldown = i + 2 * ball;
        }
        if (i >= hairpinCooldown && i + 3 * ball < n && std::fabs(turning(track, i, i + 3 * ball)) > 150.0) {
            ++m.hairpins;
            hairpinCooldown = i + 3 * ball;
        }
    }
    m.tangentTurnNet = std::fabs(turnNet) / 360.0;
    m.launcherWindingNet = std::fabs(aroundNet) / 360.0;
    m.straightShare = static_cast<float>(straight) / static_cast<float>(m.onBoardSamples);
    m.verticalShare = static_cast<float>(vertical) / static_cast<float>(m.onBoardSamples);
    return m;
}

#include "Rules.h"

#include "Families.h"

#include "gameplay/track/LevelCatalogue.h"

#include <cstdio>
#include <string>

namespace {

// The values pass through C variable arguments: a std::string must be given as c_str(), and floats
// arrive as doubles, as %f expects. Text beyond 255 characters is cut off.
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Points exactly on the edge count as on the board.
bool outsideBoard(engine::Vec2 p)
{
    return p.x < 0.0f || p.y < 0.0f || p.x > LevelCatalogue::kBoardWidth || p.y > LevelCatalogue::kBoardHeight;
}

}  // namespace

// These levels are held only to the basic track rules and are left out of the theme averages.
bool isGivenLevel(int level)
{
    return level == 1 || level == 2;
}

std::vector<std::string> levelFaults(const LevelDesign& design, const std::vector<CurvePoint>& track,
                                     const TrackMetrics& m)
{
    std::vector<std::string> faults;
    const int count = static_cast<int>(design.controlPoints.size());
    if (count < kMinControlPoints || count > kMaxControlPoints) {
        faults.push_back(format("%d control points, not %d to %d", count, kMinControlPoints, kMaxControlPoints));
    }
    if (track.empty()) {
        faults.push_back("no track");
        return faults;
    }
    const engine::Vec2 first = design.controlPoints.front() + LevelCatalogue::trackShift(design.level);
    if (!outsideBoard(first)) {
        faults.push_back(format("first control point (%.0f, %.0f) is on the board", first.x, first.y));
    }
    const engine::Vec2 hole = track.back().position;
    if (!isOnBoard(hole, kBallRadius)) {
        faults.push_back(format("the hole (%.1f, %.1f) is not on the board", hole.x, hole.y));
    }
    if (m.samples < kMinSamples || m.samples > kMaxSamples) {
        faults.push_back(format("%d samples, not %d to %d", m.samples, kMinSamples, kMaxSamples));
    }
    for (std::size_t i = 1; i < design.controlPoints.size(); ++i) {
        if (design.controlPoints[i] == design.controlPoints[i - 1]) {
            faults.push_back(format("control point %zu repeats (%.0f, %.0f)", i, design.controlPoints[i].x,
                                    design.controlPoints[i].y));
            break;
        }
    }
    if (m.ballGapMin < kMinBallGap || m.ballGapMax > kMaxBallGap) {
        const bool tight = m.ballGapMin < kMinBallGap;
        faults.push_back(format("touching balls at sample %d stand %.1f apart (keep %.0f to %.0f)",
                                tight ? m.ballGapMinAt : m.ballGapMaxAt, tight ? m.ballGapMin : m.ballGapMax,
                                kMinBallGap, kMaxBallGap));
    }
    if (m.closestStretches < kMinStretchDistance) {
        faults.push_back(format("samples %d and %d are %.1f apart (stretches keep %.0f)", m.closestStretchesAt[0],
                                m.closestStretchesAt[1], m.closestStretches, kMinStretchDistance));
    }
    if (m.holeClearance < kMinHoleClearance) {
        faults.push_back(format("sample %d is %.1f from the hole (keep %.0f)", m.holeClearanceAt, m.holeClearance,
                                kMinHoleClearance));
    }
    if (m.launcherClearance < kMinLauncherClearance) {
        faults.push_back(format("sample %d is %.1f from the launcher (keep %.0f)", m.launcherClearanceAt,
                                m.launcherClearance, kMinLauncherClearance));
    }
    if (isGivenLevel(design.level)) {
        return faults;
    }
    // Designed levels also keep every ball in view once it has come on, and launchers they
    // place clear of the edges.
    if (m.leavesBoardAt >= 0) {
        const engine::Vec2 p = track[static_cast<std::size_t>(m.leavesBoardAt)].position;
        faults.push_back(format("sample %d (%.0f, %.0f) runs off the board again", m.leavesBoardAt, p.x, p.y));
    }
    if (design.level > 10 && !isOnBoard(design.launcher, 100.0f)) {
        faults.push_back("the launcher is too close to the board edge");
    }
    std::string why;
    if (!familyMatches(familyOfLevel(design.level), m, why)) {
        faults.push_back(format("not a %s: %s", familyName(familyOfLevel(design.level)), why.c_str()));
    }
    return faults;
}

std::vector<std::string> playabilityFaults(const LevelDesign& design, const std::vector<CurvePoint>& track,
                                           const NoShotRun& run)
{
    std::vector<std::string> faults;
    if (track.empty()) {
        return faults;
    }
    if (run.rollInFill > kMaxRollInFill) {
        faults.push_back(format("the roll-in carries the chain %.0f %% of the way (sample %d of %d; keep %.0f %%)",
                                run.rollInFill * 100.0, run.rollInHead, run.samples, kMaxRollInFill * 100.0));
    }
    if (run.secondsToHole < kMinSecondsToHole) {
        faults.push_back(format("with no shots the chain reaches the hole %.1f s after the roll-in (keep %.0f s)",
                                run.secondsToHole, kMinSecondsToHole));
    }
    const TrackControlClearance under = trackClearanceFromControls(design.level, track);
    if (under.clear < kMinTrackControlClearance) {
        const engine::Vec2 p = track[static_cast<std::size_t>(under.sample)].position;
        faults.push_back(format("the track runs under %s at sample %d (%.0f, %.0f): %.0f clear (keep %.0f)",
                                under.control.c_str(), under.sample, p.x, p.y, under.clear, kMinTrackControlClearance));
    }
    const engine::Vec2 hole = track.back().position;
    const ControlClearance clearance = holeClearanceFromControls(design.level, hole);
    if (clearance.clear < kMinControlClearance) {
        faults.push_back(format("the hole's warning at (%.0f, %.0f) comes within %.0f of %s (keep %.0f)", hole.x,
                                hole.y, clearance.clear, clearance.control.c_str(), kMinControlClearance));
    }
    return faults;
}

std::vector<std::string> progressionFaults(const std::vector<LevelSummary>& levels)
{
    // Theme averages over the designed levels: tighter turns, longer chains. How much track a
    // level has is a matter of playability, checked level by level.
    double turning[LevelCatalogue::kThemeCount] = {};
    double balls[LevelCatalogue::kThemeCount] = {};
    int counted[LevelCatalogue::kThemeCount] = {};
    for (const LevelSummary& s : levels) {
        // Given levels would pull the average of their theme towards a shape that was not designed
        // to these rules.
        if (isGivenLevel(s.level)) {
            continue;
        }
        const int t = LevelCatalogue::themeOfLevel(s.level) - 1;
        turning[t] += s.metrics.turningPerBall();
        // Chain lengths come from the catalogue record, while the turning comes from the measured
        // track.
        balls[t] += LevelCatalogue::levelRecord(s.level).totalBalls;
        ++counted[t];
    }
    std::vector<std::string> faults;
    for (int t = 0; t < LevelCatalogue::kThemeCount; ++t) {
        // Without levels there is no average to divide out, and comparisons with the neighbours
        // would mean nothing, so this is returned as the only fault.
        if (counted[t] == 0) {
            return {"a theme has no levels"};
        }
        turning[t] /= counted[t];
        balls[t] /= counted[t];
    }
    for (int t = 1; t < LevelCatalogue::kThemeCount; ++t) {
        // Equal averages pass: chains may stay as long from one theme to the next but not get
        // shorter on average.
        if (balls[t] < balls[t - 1]) {
            faults.push_back(format("theme %d has shorter chains than theme %d", t + 1, t));
        }
    }
    // How much the track turns varies by family, so it is compared between the first and
    // the last five themes.
    double early = 0.0;
    double late = 0.0;
    // Adding a fifth of each of five themes gives their average. The second line counts back from
    // the last theme, and the two groups stay apart only with ten themes or more.
    for (int t = 0; t < 5; ++t) {
        early += turning[t] / 5.0;
        late += turning[LevelCatalogue::kThemeCount - 1 - t] / 5.0;
    }
    // Stricter than the chain rule: an equal average is a fault too, as the late tracks must turn
    // more.
    if (late <= early) {
        faults.push_back(format("tracks turn no more late in the game (%.1f vs %.1f degrees per ball)", late, early));
    }
    return faults;
}

#include "Designer.h"

#include "Families.h"
#include "Playability.h"
#include "Rules.h"
#include "TrackMetrics.h"

#include "gameplay/board/BoardRules.h"
#include "gameplay/scene/GameLayer.h"
#include "gameplay/track/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

using engine::Vec2;

namespace {

constexpr int kAttempts = 120;
constexpr float kMinSpacing = 66.0f;

float progress(int level)
{
    return static_cast<float>(level - 3) / static_cast<float>(LevelCatalogue::kLevelCount - 3);
}

// Uniform in [0, 1) from the raw engine output, the same with every standard library.
float draw(std::mt19937& rng)
{
    return static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24);
}

float polylineLength(const std::vector<Vec2>& line)
{
    float sum = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        sum += line[i].distance(line[i - 1]);
    }
    return sum;
}

void truncate(std::vector<Vec2>& line, float length)
{
    float sum = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        sum += line[i].distance(line[i - 1]);
        if (sum >= length) {
            line.resize(i + 1);
            return;
        }
    }
}

// Control polygon for a centreline: a point wherever the line has turned by `maxTurn`
// degrees or run `maxGap` units since the last one. The track passes through the midpoints
// of the polygon's edges, so the last point mirrors the one before it about the hole.
std::vector<Vec2> controlPolygon(const std::vector<Vec2>& line, double maxTurn, float maxGap)
{
    std::vector<Vec2> polygon{line.front()};
    double turned = 0.0;
    float run = 0.0f;
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec2 in = line[i] - line[i - 1];
        const Vec2 out = line[i + 1] - line[i];
        if (in.lengthSquared() > 0.0f && out.lengthSquared() > 0.0f) {
            turned += std::fabs(std::atan2(in.cross(out), in.dot(out))) * 180.0 / board::kPi;
        }
        run += in.length();
        if (turned >= maxTurn || run >= maxGap) {
            polygon.push_back(line[i]);
            turned = 0.0;
            run = 0.0f;
        }
    }
    const Vec2 hole = line.back();
    if (polygon.size() >= 2 && polygon.back().distance(hole) < maxGap * 0.25f) {
        polygon.pop_back();
    }
    polygon.push_back(hole * 2.0f - polygon.back());
    return polygon;
}

struct Candidate {
    LevelDesign design;
    std::vector<std::string> faults;
};

// The family's layout at the size (and, if need be, the spacing) that gives about `wanted`
// units of centreline, cut to exactly that.
std::vector<Vec2> layout(Family family, ShapeParams p, float wanted)
{
    p.size = 1.0f;
    // A family that cannot reach the length at this spacing packs its stretches closer.
    while (p.spacing > kMinSpacing && polylineLength(shapeCentreline(family, p)) < wanted) {
        p.spacing = std::max(kMinSpacing, p.spacing - 3.0f);
    }
    if (polylineLength(shapeCentreline(family, p)) > wanted) {
        float lo = 0.0f;
        float hi = 1.0f;
        for (int i = 0; i < 14; ++i) {
            p.size = (lo + hi) * 0.5f;
            if (polylineLength(shapeCentreline(family, p)) > wanted) {
                hi = p.size;
            } else {
                lo = p.size;
            }
        }
        p.size = hi;
    }
    std::vector<Vec2> line = shapeCentreline(family, p);
    truncate(line, wanted);
    return line;
}

// A shape that runs out beside a control ends where the hole's warning stays clear of it
// instead: a hole there hides the chain's arrival under a finger.
void endClearOfControls(std::vector<Vec2>& line, int level)
{
    while (line.size() > 2 && holeClearanceFromControls(level, line.back()).clear < kMinControlClearance + 4.0f) {
        line.pop_back();
    }
}

std::vector<Vec2> controlPoints(const std::vector<Vec2>& line, int level)
{
    const Vec2 shift = LevelCatalogue::trackShift(level);
    std::vector<Vec2> polygon;
    for (double maxTurn = 15.0; maxTurn <= 120.0; maxTurn += 5.0) {
        polygon = controlPolygon(line, maxTurn, 600.0f + 4.0f * static_cast<float>(maxTurn - 30.0));
        if (static_cast<int>(polygon.size()) <= kMaxControlPoints) {
            break;
        }
    }
    std::vector<Vec2> rounded;
    for (const Vec2& point : polygon) {
        // Whole units keep the data readable; the shift is undone so the built track lands
        // where it was designed. A point that rounds onto the one before it would make a
        // corner there.
        const Vec2 p(std::round(point.x - shift.x), std::round(point.y - shift.y));
        if (rounded.empty() || !(p == rounded.back())) {
            rounded.push_back(p);
        }
    }
    return rounded;
}

Candidate tryDesign(int level, Family family, const ShapeParams& params, int target)
{
    Candidate c;
    c.design.level = level;
    c.design.family = familyName(family);
    c.design.launcher = params.launcher;
    // The target counts the whole track; smoothing shortens tracks with many tight turns, so
    // aim again at what was missing.
    float wanted = static_cast<float>(target) * 2.0f * 1.02f + 100.0f;
    std::vector<CurvePoint> track;
    TrackMetrics metrics;
    for (int round = 0; round < 4; ++round) {
        std::vector<Vec2> line = layout(family, params, wanted);
        endClearOfControls(line, level);
        c.design.controlPoints = controlPoints(line, level);
        track = buildDesignTrack(c.design);
        metrics = measureTrack(track, c.design.launcher);
        const float got = static_cast<float>(std::max(metrics.samples, 1));
        if (std::fabs(got - static_cast<float>(target)) < static_cast<float>(target) * 0.01f) {
            break;
        }
        wanted += (static_cast<float>(target) - got) * 2.0f;
    }
    c.faults = levelFaults(c.design, track, metrics);
    // The roll-in and the chain's speed do not depend on the shape: one measured run per
    // roll-in count predicts every design, and --check plays each level for real.
    for (std::string& fault :
         playabilityFaults(c.design, track, predictWithoutShots(level, static_cast<int>(track.size())))) {
        c.faults.push_back(std::move(fault));
    }
    return c;
}

// A level whose first variant played far harder for people than its neighbours, and the
// variant kept instead. A meander's waves and the length of its lanes decide how often the
// nearest run hides behind another lane, which no rule here predicts; so the variants were
// played by the casual player on seeds the difficulty table does not use (21 to 220). Those
// of levels 106, 107 and 110, chosen for the tracks that keep touching balls a diameter apart,
// were tried on the table's own seeds (1 to 20) only.
struct Playtested {
    int level = 0;
    int variant = 0;
    // Added to the theme's time to the hole.
    double seconds = 0.0;
};

constexpr Playtested kPlaytested[] = {
    {4, 22, 0.0}, {5, 6, 0.0},   {6, 19, 0.0},  {7, 4, 0.0},   {8, 15, 0.0},
    {9, 16, 0.0}, {106, 3, 0.0}, {107, 1, 0.0}, {110, 3, 0.0},
};

Playtested playtested(int level)
{
    for (const Playtested& p : kPlaytested) {
        if (p.level == level) {
            return p;
        }
    }
    return {level, 0, 0.0};
}

}  // namespace

double targetSecondsToHole(int level)
{
    // First and last level of each theme. Every level leaves a person more than the 25 s the
    // rules ask for; the margin shrinks from theme to theme and within each theme, while the
    // chains grow longer.
    static constexpr double kThemeRange[LevelCatalogue::kThemeCount][2] = {
        {44, 38}, {40, 37}, {37, 34}, {36, 33}, {33, 30}, {35, 32}, {32, 29}, {28, 27}, {27, 26}, {26, 25.6}, {34, 31},
    };
    const int theme = LevelCatalogue::themeOfLevel(level);
    const double t = static_cast<double>((level - 1) % LevelCatalogue::kLevelsPerTheme) / 9.0;
    const double* range = kThemeRange[theme - 1];
    return range[0] + (range[1] - range[0]) * t + playtested(level).seconds;
}

int targetSamples(int level)
{
    return std::clamp(samplesForSecondsToHole(level, targetSecondsToHole(level)), kMinSamples, kMaxSamples);
}

float targetSpacing(int level)
{
    return 118.0f - 36.0f * progress(level);
}

DesignOutcome designLevel(int level)
{
    const Family family = familyOfLevel(level);
    const int variant = playtested(level).variant;
    DesignOutcome outcome;
    Candidate best;
    bool haveBest = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::mt19937 rng(static_cast<std::uint32_t>(level * 7919 + attempt * 104729 + variant * 15485863));
        ShapeParams params;
        for (float& v : params.variant) {
            v = draw(rng);
        }
        params.mirrorX = draw(rng) < 0.5f;
        params.mirrorY = draw(rng) < 0.5f;
        params.panelLeft = GameLayer::functionBallPanelMode(level) == 4;
        // Later attempts loosen the layout a little.
        params.spacing = targetSpacing(level) * (1.0f + 0.015f * static_cast<float>(attempt / 6));
        params.launcher =
            level < 11 ? LevelCatalogue::levelRecord(level).launcherPosition : familyLauncher(family, params.variant);
        // A shape that cannot carry its track after a few tries asks for a little less of it.
        const double seconds = std::max(kMinSecondsToHole + 0.5, targetSecondsToHole(level) - 1.0 * (attempt / 6));
        const int samples = std::clamp(samplesForSecondsToHole(level, seconds), kMinSamples, kMaxSamples);
        Candidate c = tryDesign(level, family, params, samples);
        outcome.attempts = attempt + 1;
        if (c.faults.empty()) {
            outcome.design = std::move(c.design);
            return outcome;
        }
        if (!haveBest || c.faults.size() < best.faults.size()) {
            best = std::move(c);
            haveBest = true;
        }
    }
    outcome.design = std::move(best.design);
    outcome.faults = std::move(best.faults);
    return outcome;
}

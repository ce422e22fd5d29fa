#include <gtest/gtest.h>

#include "Check.h"
#include "LevelDesign.h"
#include "Playability.h"
#include "Rules.h"
#include "TrackMetrics.h"

#include "gameplay/track/LevelCatalogue.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// A track of horizontal lanes from `top` down to 560 units below it, from off the board at
// the top left (or along `entry`) to `hole`, as dense control points so the built track
// follows the lanes closely.
LevelDesign lanes(int level, int laneCount, Vec2 hole, float top = 600.0f, float right = 1120.0f,
                  std::vector<Vec2> entry = {})
{
    LevelDesign design;
    design.level = level;
    design.family = "test lanes";
    design.launcher = {640.0f, 360.0f};
    std::vector<Vec2> corners = entry.empty() ? std::vector<Vec2>{{-80.0f, top}} : std::move(entry);
    const float spacing = 560.0f / static_cast<float>(std::max(laneCount - 1, 1));
    for (int lane = 0; lane < laneCount; ++lane) {
        const float y = top - spacing * static_cast<float>(lane);
        const bool rightwards = lane % 2 == 0;
        corners.push_back({rightwards ? right : 160.0f, y});
        if (lane + 1 < laneCount) {
            corners.push_back({rightwards ? right : 160.0f, y - spacing});
        }
    }
    corners.push_back(hole);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec2 from = corners[i - 1];
        const Vec2 to = corners[i];
        const int pieces = std::max(1, static_cast<int>(from.distance(to) / 40.0f));
        for (int k = 0; k < pieces; ++k) {
            design.controlPoints.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(pieces)));
        }
    }
    design.controlPoints.push_back(hole);
    design.controlPoints.push_back(hole * 2.0f - design.controlPoints[design.controlPoints.size() - 2]);
    return design;
}

// A designed level with its sharpest corner's control point given twice.
LevelDesign withRepeatedPoint(int level)
{
    LevelDesign design = catalogueDesign(level);
    std::vector<Vec2>& p = design.controlPoints;
    std::size_t sharpest = 2;
    float sharpestCos = 1.0f;
    for (std::size_t i = 2; i + 2 < p.size(); ++i) {
        const float straightness = (p[i] - p[i - 1]).getNormalized().dot((p[i + 1] - p[i]).getNormalized());
        if (straightness < sharpestCos) {
            sharpestCos = straightness;
            sharpest = i;
        }
    }
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(sharpest), p[sharpest]);
    return design;
}

std::vector<std::string> shapeFaultsOf(const LevelDesign& design)
{
    const std::vector<CurvePoint> track = buildDesignTrack(design);
    return levelFaults(design, track, measureTrack(track, design.launcher));
}

bool mentions(const std::vector<std::string>& faults, const std::string& text)
{
    for (const std::string& fault : faults) {
        if (fault.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> faultsOf(const LevelDesign& design)
{
    return playabilityFaults(design, buildDesignTrack(design), playWithoutShots(design));
}

}  // namespace

TEST(LevelDesignRulesTest, EachPlayabilityRuleCatchesItsFault)
{
    // Level 50 rolls 35 balls in and has its panel on the right and its pause button top right;
    // level 9 has its panel on the left, so nothing but the pause button is top right.
    const struct {
        const char* what;
        LevelDesign design;
        std::vector<const char*> faults;
    } cases[] = {
        {"two lanes: the roll-in fills most of the track",
         lanes(50, 2, {640.0f, 300.0f}),
         {"the roll-in carries the chain", "reaches the hole"}},
        {"a long track ending under the panel",
         lanes(50, 6, {1230.0f, 330.0f}),
         {"the hole's warning at", "the track runs under the function-ball panel"}},
        // Level 9 has its panel on the left and its pause button on the right.
        {"a long track ending beside the pause button",
         lanes(9, 6, {1150.0f, 540.0f}, 600.0f, 1120.0f, {{-80.0f, 690.0f}, {160.0f, 690.0f}, {200.0f, 600.0f}}),
         {"the pause button"}},
        {"a long track ending under the score bar", lanes(50, 6, {640.0f, 560.0f}), {"the score bar"}},
        {"lanes reaching under the panel",
         lanes(50, 6, {640.0f, 330.0f}, 600.0f, 1200.0f),
         {"the track runs under the function-ball panel"}},
        // Level 3 has its pause button and panel on the left.
        {"coming in under the pause button",
         lanes(3, 6, {640.0f, 330.0f}, 600.0f, 1120.0f, {{-80.0f, 690.0f}, {100.0f, 690.0f}, {160.0f, 600.0f}}),
         {"the track runs under the pause button"}},
        {"a top lane under the score bar",
         lanes(50, 6, {640.0f, 330.0f}, 630.0f),
         {"the track runs under the score bar"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = faultsOf(c.design);
        for (const char* fault : c.faults) {
            EXPECT_TRUE(mentions(faults, fault)) << c.what << ": no fault about " << fault;
        }
        std::string all;
        for (const std::string& fault : faults) {
            all += "\n  " + fault;
        }
        EXPECT_EQ(faults.size(), c.faults.size()) << c.what << all;
    }
    const std::vector<std::string> good = faultsOf(lanes(50, 6, {640.0f, 330.0f}));
    EXPECT_TRUE(good.empty()) << "a long track ending mid-board: " << (good.empty() ? "" : good.front());
}

TEST(LevelDesignRulesTest, TouchingBallsStayADiameterApartOnEveryDesignedTrack)
{
    // A repeated control point makes a corner; the rule sees both the repeat and the balls
    // it squeezes together on the corner's inside.
    for (const int level : {3, 50, 75}) {
        EXPECT_TRUE(shapeFaultsOf(catalogueDesign(level)).empty()) << "level " << level;
        const std::vector<std::string> faults = shapeFaultsOf(withRepeatedPoint(level));
        EXPECT_TRUE(mentions(faults, "repeats")) << "level " << level;
        EXPECT_TRUE(mentions(faults, "touching balls at sample")) << "level " << level;
    }
}

TEST(LevelDesignRulesTest, TheCheckFailsTheCatalogueWithOneBadLevelInIt)
{
    // The catalogue as it is passes: that is the leveldesign_check test. Each rule's own
    // fixtures are above; every fault they find is one the check reports.
    std::vector<LevelDesign> levels;
    for (int level = 1; level <= LevelCatalogue::kLevelCount; ++level) {
        levels.push_back(catalogueDesign(level));
    }
    const LevelDesign good = levels[49];
    levels[49] = lanes(50, 6, {640.0f, 330.0f}, 600.0f, 1200.0f);
    levels[49].family = good.family;
    levels[49].launcher = good.launcher;
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(checkLevels(levels, sink), 1);
    std::fclose(sink);
}

TEST(LevelDesignRulesTest, TheNoShotRunMeasuresTheGamesOwnRollInAndSpeed)
{
    // With nobody shooting, the roll-in leaves the head about one ball per roll-in ball along,
    // and the prediction the designer works from agrees with the game to a fraction of a second.
    for (const int level : {1, 4, 50}) {
        const LevelDesign design = catalogueDesign(level);
        const NoShotRun run = playWithoutShots(design);
        const int rollIn = LevelCatalogue::levelRecord(level).rollInBalls;
        EXPECT_NEAR(run.rollInHead, rollIn * 28, 28) << "level " << level;
        const NoShotRun predicted = predictWithoutShots(level, run.samples);
        EXPECT_NEAR(predicted.secondsToHole, run.secondsToHole, 0.2) << "level " << level;
        EXPECT_NEAR(predicted.rollInFill, run.rollInFill, 0.01) << "level " << level;
    }
}

// The ball colours stay apart for players with a colour-vision deficiency; the smallest
// distance under each vision is printed with the test.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ColourVision.h"
#include "gameplay/board/Ball.h"

using namespace colourvision;

namespace {

std::vector<NamedColour> ballColours()
{
    static const char* const kNames[] = {"cyan", "green", "purple", "yellow", "red", "blue", "orange"};
    std::vector<NamedColour> colours;
    for (int type = kBallTypeCyan; type <= kBallTypeOrange; ++type) {
        const engine::Color3B c = Ball::getColor(type);
        colours.push_back({kNames[type - kBallTypeCyan], {c.r, c.g, c.b}});
    }
    return colours;
}

}  // namespace

TEST(ColourVisionTest, ColourDifferenceMatchesPublishedPairs)
{
    // Pairs and differences from Sharma, Wu and Dalal's CIEDE2000 test data.
    struct Pair {
        Lab first, second;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(deltaE2000(p.first, p.second), p.expected, 1e-4);
        EXPECT_NEAR(deltaE2000(p.second, p.first), p.expected, 1e-4);
    }
}

TEST(ColourVisionTest, SimulationKeepsGreysAndMergesWhatEachDeficiencyMerges)
{
    for (Deficiency vision : kAllVisions) {
        for (int grey : {0, 128, 255}) {
            const Rgb8 seen = simulate({grey, grey, grey}, vision);
            EXPECT_NEAR(seen.r, grey, 1) << nameOf(vision);
            EXPECT_NEAR(seen.g, grey, 1) << nameOf(vision);
            EXPECT_NEAR(seen.b, grey, 1) << nameOf(vision);
        }
    }
    // Red against green collapses for the red-green deficiencies only; blue against green for
    // tritanopia far more than for the others.
    const Rgb8 red{200, 60, 40};
    const Rgb8 green{90, 150, 40};
    const auto apart = [](Rgb8 a, Rgb8 b, Deficiency v) {
        return deltaE2000(toLab(simulate(a, v)), toLab(simulate(b, v)));
    };
    EXPECT_LT(apart(red, green, Deficiency::Protanopia), apart(red, green, Deficiency::None) / 2.0);
    EXPECT_LT(apart(red, green, Deficiency::Deuteranopia), apart(red, green, Deficiency::None) / 2.0);
    EXPECT_GT(apart(red, green, Deficiency::Tritanopia), apart(red, green, Deficiency::None) / 2.0);
}

TEST(ColourVisionTest, BallColoursStayApartUnderEveryDeficiency)
{
    const std::vector<NamedColour> colours = ballColours();
    std::fputs(report(colours).c_str(), stdout);
    for (Deficiency vision : kAllVisions) {
        const ClosestPair closest = closestPair(colours, vision);
        std::printf("smallest distance, %s: %s and %s, %.1f\n", nameOf(vision), colours[closest.first].name.c_str(),
                    colours[closest.second].name.c_str(), closest.distance);
        // Below about 5 two small fast balls read as one colour; the symbols help beyond that.
        EXPECT_GE(closest.distance, 5.0) << nameOf(vision) << ": " << colours[closest.first].name << " and "
                                         << colours[closest.second].name;
    }
}

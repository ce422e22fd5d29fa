// Prints how far apart the ball colours are under normal vision and the three common
// colour-vision deficiencies.

#include <cstdio>
#include <vector>

#include "ColourVision.h"
#include "gameplay/board/Ball.h"

int main()
{
    static const char* const kNames[] = {"cyan", "green", "purple", "yellow", "red", "blue", "orange"};
    std::vector<colourvision::NamedColour> colours;
    for (int type = kBallTypeCyan; type <= kBallTypeOrange; ++type) {
        const engine::Color3B c = Ball::getColor(type);
        colours.push_back({kNames[type - kBallTypeCyan], {c.r, c.g, c.b}});
    }
    std::fputs(colourvision::report(colours).c_str(), stdout);
    return 0;
}

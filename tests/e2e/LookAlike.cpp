/*
 * Draws each screen of the tour twice, once whole and once with cutting on, and expects the same
 * picture within a small tolerance. The caller supplies the drawing, so the comparison works for
 * different renderers. Differences are gathered into a count, a worst value and a bounding box,
 * and both pictures can be saved for a look by eye.
 */
#include "LookAlike.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/director/Director.h"
#include "screentour/ScreenTour.h"

namespace lookalike {

namespace {

// Filtering at the edge of a cut quad may round a channel differently.
constexpr int kChannelTolerance = 2;

int channel(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

void savePicture(const Picture& picture, int width, int height, const std::string& path)
{
    // The surface borrows the pixels without copying them, so the picture must outlive it. Rows
    // are width * 4 bytes apart, with no padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    }
}

}  // namespace

void expectEveryScreenAlike(const std::string& kind,
                            const std::function<Picture(engine::Scene* screen, bool cutting)>& draw, int width,
                            int height)
{
    // When the variable is not set this is null and no pictures are saved.
    const char* keep = std::getenv("GLINTRAIL_SCREENSHOT_DIR");
    for (const std::string& name : screentour::stopNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(screentour::show(name));
        engine::Scene* screen = engine::Director::getInstance()->getRunningScene();
        const Picture whole = draw(screen, false);
        const Picture cut = draw(screen, true);
        // Equal sizes are needed before the loop, which uses one index for both pictures.
        ASSERT_EQ(whole.size(), cut.size());
        int worst = 0;
        long over = 0;
        // The box starts inside out, so the first differing pixel sets all four sides.
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            int delta = 0;
            // Blue, green and red are compared; alpha, at shift 24, is left out.
            for (const int shift : {0, 8, 16}) {
                delta = std::max(delta, std::abs(channel(whole[i], shift) - channel(cut[i], shift)));
            }
            worst = std::max(worst, delta);
            if (delta > kChannelTolerance) {
                ++over;
                // Pixels are stored row by row: at a width of 1280, index 2565 is x 5, y 2.
                const int x = static_cast<int>(i % static_cast<std::size_t>(width));
                const int y = static_cast<int>(i / static_cast<std::size_t>(width));
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        EXPECT_EQ(over, 0) << "worst channel difference " << worst << ", in (" << minX << ", " << minY << ") .. ("
                           << maxX << ", " << maxY << ")";
        if (keep && over > 0) {
            savePicture(whole, width, height, std::string(keep) + "/" + kind + "-" + name + "-whole.png");
            savePicture(cut, width, height, std::string(keep) + "/" + kind + "-" + name + "-cut.png");
        }
    }
}

}  // namespace lookalike

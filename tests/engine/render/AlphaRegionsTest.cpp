#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/AlphaRegions.h"

using engine::AlphaRegion;
using engine::TexelRect;

namespace {

// A picture drawn as rows of characters, one per texel: '.' transparent, '#' opaque, '+' half.
struct Art {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

Art draw(const std::vector<std::string>& rows)
{
    Art art;
    art.height = static_cast<int>(rows.size());
    art.width = static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (const char c : row) {
            const std::uint32_t alpha = c == '#' ? 255 : (c == '+' ? 128 : 0);
            art.argb.push_back(alpha << 24 | 0x336699);
        }
    }
    return art;
}

// From the pixels, checked against what a picture keeps of them once they are gone.
std::vector<AlphaRegion> regions(const Art& art, const TexelRect& area, int cell)
{
    std::vector<AlphaRegion> found =
        engine::findAlphaRegions(art.argb.data(), art.width, art.width, art.height, area, cell);
    const engine::AlphaKinds kinds(art.argb.data(), art.width, art.width, art.height);
    EXPECT_EQ(engine::findAlphaRegions(kinds, art.width, art.height, area, cell), found) << "from the kinds kept";
    return found;
}

TEST(AlphaRegionsTest, SplitsIntoWhatCanShowAndWhatIsOpaque)
{
    const Art art = draw({
        "########........",
        "########........",
        "########........",
        "########........",
        "########........",
        "########........",
        "########........",
        "########........",
        "................",
        "................",
        "............++..",
        "............++..",
    });
    const struct {
        const char* what;
        TexelRect area;
        int cell;
        std::vector<AlphaRegion> expected;
    } cases[] = {
        // Cells see their neighbours' edge texels: the opaque block is opaque only where no
        // filtering reaches past it, and the cells beside the half-transparent texels are kept.
        {"cells of 4",
         {0, 0, 16, 12},
         4,
         {{{0, 0, 4, 4}, true}, {{4, 0, 8, 4}, false}, {{0, 4, 12, 4}, false}, {{0, 8, 16, 4}, false}}},
        {"runs that span the same cells grow down", {0, 0, 4, 6}, 2, {{{0, 0, 4, 6}, true}}},
        {"one cell", {0, 0, 16, 12}, 16, {{{0, 0, 16, 12}, false}}},
        {"opaque part alone", {0, 0, 4, 4}, 4, {{{0, 0, 4, 4}, true}}},
        {"empty part alone", {13, 0, 3, 3}, 4, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(regions(art, c.area, c.cell), c.expected) << c.what;
    }
}

TEST(AlphaRegionsTest, ASheetNeighbourCountsButThePictureEdgeDoesNot)
{
    // A fully opaque frame at the left of a sheet, transparent padding to its right.
    const Art art = draw({
        "####..",
        "####..",
        "####..",
        "####..",
    });
    EXPECT_EQ(regions(art, {0, 0, 4, 4}, 2), (std::vector<AlphaRegion>{{{0, 0, 2, 4}, true}, {{2, 0, 2, 4}, false}}));
    EXPECT_EQ(regions(art, {0, 0, 4, 4}, 1).size(), 2u);
}

}  // namespace

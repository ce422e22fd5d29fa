#include "engine/render/AlphaRegions.h"

#include <algorithm>

namespace engine {

namespace {

enum Kind : std::uint8_t { kEmpty, kPartial, kOpaque };

std::uint8_t kindOf(std::uint32_t alpha)
{
    return alpha == 0 ? kEmpty : (alpha == 255 ? kOpaque : kPartial);
}

// `kindAt(x, y)` gives a texel's Kind.
template <typename KindAt>
std::vector<AlphaRegion> findRegions(const KindAt& kindAt, int pictureWidth, int pictureHeight, const TexelRect& area,
                                     int cell)
{
    const int columns = (area.width + cell - 1) / cell;
    const int rows = (area.height + cell - 1) / cell;
    if (columns <= 0 || rows <= 0 || cell <= 0) {
        return {};
    }
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x0 = area.x + column * cell - 1;
            const int y0 = area.y + row * cell - 1;
            const int x1 = std::min(area.x + (column + 1) * cell, area.x + area.width) + 1;
            const int y1 = std::min(area.y + (row + 1) * cell, area.y + area.height) + 1;
            // Past the picture's edge filtering repeats the edge texel.
            bool anyShows = false;
            bool allOpaque = true;
            for (int y = std::max(y0, 0); y < std::min(y1, pictureHeight); ++y) {
                for (int x = std::max(x0, 0); x < std::min(x1, pictureWidth); ++x) {
                    const int kind = kindAt(x, y);
                    anyShows = anyShows || kind != kEmpty;
                    allOpaque = allOpaque && kind == kOpaque;
                }
            }
            kinds[static_cast<std::size_t>(row) * columns + column] =
                !anyShows ? kEmpty : (allOpaque ? kOpaque : kPartial);
        }
    }

    // Runs of one kind along each row; a run grows the rectangle above it when it spans the same
    // columns with the same kind.
    struct Open {
        int first;
        int last;
        std::uint8_t kind;
        std::size_t region;
    };
    std::vector<AlphaRegion> regions;
    std::vector<Open> above;
    for (int row = 0; row < rows; ++row) {
        std::vector<Open> here;
        for (int column = 0; column < columns;) {
            const std::uint8_t kind = kinds[static_cast<std::size_t>(row) * columns + column];
            int last = column;
            while (last + 1 < columns && kinds[static_cast<std::size_t>(row) * columns + last + 1] == kind) {
                ++last;
            }
            if (kind != kEmpty) {
                const int y = area.y + row * cell;
                const int height = std::min(area.y + (row + 1) * cell, area.y + area.height) - y;
                const auto same = std::find_if(above.begin(), above.end(), [&](const Open& open) {
                    return open.first == column && open.last == last && open.kind == kind;
                });
                if (same != above.end()) {
                    regions[same->region].texels.height += height;
                    here.push_back({column, last, kind, same->region});
                } else {
                    const int x = area.x + column * cell;
                    const int width = std::min(area.x + (last + 1) * cell, area.x + area.width) - x;
                    regions.push_back({{x, y, width, height}, kind == kOpaque});
                    here.push_back({column, last, kind, regions.size() - 1});
                }
            }
            column = last + 1;
        }
        above = std::move(here);
    }
    return regions;
}

}  // namespace

std::vector<AlphaRegion> findAlphaRegions(const std::uint32_t* argb, int pitch, int pictureWidth, int pictureHeight,
                                          const TexelRect& area, int cell)
{
    const auto kindAt = [&](int x, int y) {
        return kindOf(
            argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(x)] >> 24);
    };
    return findRegions(kindAt, pictureWidth, pictureHeight, area, cell);
}

AlphaKinds::AlphaKinds(const std::uint32_t* argb, int pitch, int width, int height)
    : _packed((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 3) / 4), _width(width)
{
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* line = argb + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        for (int x = 0; x < width; ++x, ++at) {
            _packed[at / 4] = static_cast<std::uint8_t>(_packed[at / 4] | kindOf(line[x] >> 24) << (at % 4 * 2));
        }
    }
}

std::vector<AlphaRegion> findAlphaRegions(const AlphaKinds& kinds, int pictureWidth, int pictureHeight,
                                          const TexelRect& area, int cell)
{
    return findRegions([&](int x, int y) { return kinds.kind(x, y); }, pictureWidth, pictureHeight, area, cell);
}

}  // namespace engine

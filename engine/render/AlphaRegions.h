#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of texels, x from the left and y from the top.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TexelRect&) const = default;
};

struct AlphaRegion {
    TexelRect texels;
    // Filtering anywhere inside can only give full alpha.
    bool opaque = false;
    bool operator==(const AlphaRegion&) const = default;
};

// Splits `area` of a picture into rectangles that leave out only texels that cannot show and
// mark where it cannot be seen through, so a quad over the area can be drawn as smaller quads:
// cells of `cell` texels, merged along rows and then down columns; a cell is dropped when it and
// the ring of texels around it (what bilinear filtering reaches) have zero alpha, and opaque
// when all of them have full alpha. `argb` holds the picture's pixels (alpha in the top byte),
// `pitch` pixels a row; past the picture's edge filtering repeats the edge texel, so the ring
// stops there, while texels around `area` inside the picture (a sheet's neighbours and padding)
// count. The rectangles do not overlap and cover every cell not dropped.
std::vector<AlphaRegion> findAlphaRegions(const std::uint32_t* argb, int pitch, int pictureWidth, int pictureHeight,
                                          const TexelRect& area, int cell);

// What findAlphaRegions reads of a picture, kept in a quarter of a byte a texel once its pixels
// are gone: whether each texel's alpha is zero, full or between.
class AlphaKinds {
public:
    AlphaKinds() = default;
    AlphaKinds(const std::uint32_t* argb, int pitch, int width, int height);
    bool isEmpty() const { return _width == 0; }
    int kind(int x, int y) const
    {
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
        return (_packed[at / 4] >> (at % 4 * 2)) & 3;
    }

private:
    std::vector<std::uint8_t> _packed;
    int _width = 0;
};

// The same regions, from the kinds of the picture's texels.
std::vector<AlphaRegion> findAlphaRegions(const AlphaKinds& kinds, int pictureWidth, int pictureHeight,
                                          const TexelRect& area, int cell);

}  // namespace engine

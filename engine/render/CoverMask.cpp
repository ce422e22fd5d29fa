/*
 * Keeps one byte for each block of a target, set by opaque covers and read to tell whether a box
 * is wholly hidden. Covers are rounded inward and boxes outward, so a doubtful block leads to
 * extra drawing and not to a missing picture. The grid has no blocks until reset sizes it.
 */
#include "engine/render/CoverMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CoverMask::reset(int width, int height)
{
    // Rounded up so a partial last block has a cell: 20 pixels give 3 columns. A negative size
    // gives none.
    _columns = std::max(0, (width + kBlock - 1) / kBlock);
    _rows = std::max(0, (height + kBlock - 1) / kBlock);
    _covered.assign(static_cast<std::size_t>(_columns) * _rows, 0);
    _coveredBlocks = 0;
}

void CoverMask::add(const PixelBox& cover)
{
    // Whole pixels inside the cover, then whole blocks inside those.
    const auto firstBlock = [](float edge) { return static_cast<int>(std::ceil(std::ceil(edge) / kBlock)); };
    const auto endBlock = [](float edge) { return static_cast<int>(std::floor(std::floor(edge) / kBlock)); };
    // A cover from 3.5 to 30.2 holds whole pixels 4 to 30, so it fills blocks 1 and 2 only.
    const int bx0 = std::max(0, firstBlock(cover.x0));
    const int by0 = std::max(0, firstBlock(cover.y0));
    const int bx1 = std::min(_columns, endBlock(cover.x1));
    const int by1 = std::min(_rows, endBlock(cover.y1));
    for (int by = by0; by < by1; ++by) {
        for (int bx = bx0; bx < bx1; ++bx) {
            std::uint8_t& block = _covered[static_cast<std::size_t>(by) * _columns + bx];
            // Counted on the first cover only, so overlapping covers do not inflate the count.
            _coveredBlocks += block ? 0 : 1;
            block = 1;
        }
    }
}

bool CoverMask::hides(const PixelBox& box) const
{
    if (_coveredBlocks == 0) {
        return box.isEmpty();
    }
    const int bx0 = std::max(0, static_cast<int>(std::floor(box.x0 / kBlock)));
    const int by0 = std::max(0, static_cast<int>(std::floor(box.y0 / kBlock)));
    const int bx1 = std::min(_columns, static_cast<int>(std::ceil(box.x1 / kBlock)));
    const int by1 = std::min(_rows, static_cast<int>(std::ceil(box.y1 / kBlock)));
    for (int by = by0; by < by1; ++by) {
        const std::uint8_t* row = &_covered[static_cast<std::size_t>(by) * _columns];
        // The max keeps the range from running backwards when the box lies beside the target; an
        // empty range passes.
        if (!std::all_of(row + bx0, row + std::max(bx0, bx1), [](std::uint8_t b) { return b != 0; })) {
            return false;
        }
    }
    return true;
}

}  // namespace engine

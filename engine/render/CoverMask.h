#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels of a target, x0 <= x < x1 and y0 <= y < y1; the edges may fall between pixels.
struct PixelBox {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
};

// Which blocks of a target later opaque quads fill entirely, so that what is drawn before them
// there cannot show. Conservative both ways: a block counts as covered only when every pixel of
// it is, and a box counts as hidden only when every block it touches is.
class CoverMask {
public:
    static constexpr int kBlock = 8;

    // Nothing covered, for a target of `width` x `height` pixels.
    void reset(int width, int height);
    // `cover` is drawn opaque: the pixels whose centres it holds for certain are covered.
    void add(const PixelBox& cover);
    // True when no pixel of `box` inside the target can show; off the target nothing shows.
    bool hides(const PixelBox& box) const;
    bool isEmpty() const { return _coveredBlocks == 0; }

private:
    int _columns = 0;
    int _rows = 0;
    long _coveredBlocks = 0;
    std::vector<std::uint8_t> _covered;
};

}  // namespace engine

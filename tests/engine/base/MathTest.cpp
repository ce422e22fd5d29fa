/*
 * Pins down the order in which affine transforms combine and the edge rules of rectangles, with
 * numbers small enough to check by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(AffineTransform, ConcatAppliesTheFirstTransformFirstAndInverseUndoesIt)
{
    const AffineTransform scale{2.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f};
    const AffineTransform move{1.0f, 0.0f, 0.0f, 1.0f, 10.0f, 20.0f};
    // The argument is applied first: (1, 1) scales to (2, 3), then moves to (12, 23). The other
    // order would give (22, 63).
    const AffineTransform scaleThenMove = move.concat(scale);
    const Vec2 p = scaleThenMove.apply(Vec2{1.0f, 1.0f});
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 23.0f);
    const Vec2 back = scaleThenMove.inverse().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1.0f);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
}

TEST(Rect, ContainsItsEdgesAndBoundsARotatedRect)
{
    const Rect r{0.0f, 0.0f, 10.0f, 20.0f};
    EXPECT_TRUE(r.containsPoint({10.0f, 20.0f}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5.0f}));
    // Turning by 90 degrees swaps the sides, so the 10 by 20 rectangle gets bounds 20 wide and 10
    // high.
    const AffineTransform quarterTurn{0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    const Rect bounds = quarterTurn.apply(r);
    EXPECT_FLOAT_EQ(bounds.size.width, 20.0f);
    EXPECT_FLOAT_EQ(bounds.size.height, 10.0f);
}

/*
 * Drives a 200-wide horizontal scroll view over a 600-wide strip with scripted touches and checks
 * where the content ends up. SetUp puts a fresh view into a running stage; the tests then queue
 * touches or set offsets, step frames and read the content offset, which falls from 0 to -400 as
 * the strip moves left. Gliding and bouncing take frames to play out, so resting positions are
 * read after settle.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"

using engine::ScrollView;
using engine::Vec2;

namespace {

struct CountingDelegate : engine::ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
    int scrolled = 0;
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 200 x 100 window at (100, 100) onto a 600 x 100 strip.
        view = ScrollView::create({200, 100});
        view->setContentSize({600, 100});
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setPosition(100, 100);
        view->setDelegate(&delegate);
        // The scene holds the view from here on; `view` itself is a plain pointer that owns
        // nothing.
        stage.scene()->addChild(view);
    }

    // Frames until the content stands still (at most `limit`).
    int settle(int limit = 600)
    {
        // A frame without movement is not enough: the view must also say that it no longer
        // scrolls. The result counts the frames before the still one, so it is 0 for a view at
        // rest and `limit` if it never came to rest.
        for (int frame = 0; frame < limit; ++frame) {
            const Vec2 before = view->getContentOffset();
            stage.step();
            if (!view->isScrolling() && view->getContentOffset() == before) {
                return frame;
            }
        }
        return limit;
    }

    enginetest::UiStage stage;
    CountingDelegate delegate;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ReportsItsContainerAndBounds)
{
    EXPECT_EQ(view->getContentSize(), engine::Size(600, 100));
    EXPECT_EQ(view->getViewSize(), engine::Size(200, 100));
    // 200 - 600 = -400 across and 100 - 100 = 0 vertically.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ADragMovesTheContentAlongItsDirectionOnly)
{
    // Ten moves of (-5, +2) end at (200, 170); the 20 units upwards must leave no trace in the
    // offset.
    stage.down({250, 150});
    for (int i = 1; i <= 10; ++i) {
        stage.move({250.0f - 5.0f * static_cast<float>(i), 150.0f + 2.0f * static_cast<float>(i)});
    }
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    EXPECT_GT(delegate.scrolled, 0);
    // Held still for a moment, the release leaves the content where it is.
    stage.step(10);
    stage.up({200, 170});
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
}

TEST_F(ScrollViewTest, ReleaseGlidesSlowerAndSlowerAndStopsInsideTheBounds)
{
    stage.drag({280, 150}, {180, 150}, 5);  // 20 units a frame; the release frame glides already
    const Vec2 released = view->getContentOffset();
    // The five moves account for -100 alone, so anything beyond that is glide.
    EXPECT_LT(released.x, -100.0f);
    stage.step();
    const float first = released.x - view->getContentOffset().x;
    EXPECT_GT(first, 5.0f);
    Vec2 previous = view->getContentOffset();
    stage.step(20);
    const float later = previous.x - view->getContentOffset().x;
    EXPECT_GT(later, 0.0f);
    // At constant speed 20 frames would cover 20 times the first step; less than that means the
    // glide slows.
    EXPECT_LT(later, first * 20.0f);
    settle();
    const float x = view->getContentOffset().x;
    EXPECT_LT(x, -120.0f);
    EXPECT_GE(x, -400.0f);
}

TEST_F(ScrollViewTest, AFlingPastTheEndComesToRestAtTheEnd)
{
    // Each fling pulls 180 units, 540 in all against a range of 400, so the content is driven past
    // its end.
    for (int i = 0; i < 3; ++i) {
        stage.drag({290, 150}, {110, 150}, 3);  // 60 units a frame
    }
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0));
    stage.drag({110, 150}, {290, 150}, 2);
    stage.drag({110, 150}, {290, 150}, 2);
    stage.drag({110, 150}, {290, 150}, 2);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WithoutBounceTheContentNeverLeavesItsBounds)
{
    view->setBounceable(false);
    stage.down({150, 150});
    // The finger pulls 50 units to the right from offset 0, which is already the upper bound.
    stage.move({200, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    stage.up({200, 150});
    view->setBounceable(true);
    stage.down({150, 150});
    stage.move({200, 150});
    EXPECT_GT(view->getContentOffset().x, 0.0f);
    stage.up({200, 150});
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, OffsetsAreSetAtOnceOrAnimated)
{
    view->setContentOffset({-120, 0});
    EXPECT_EQ(view->getContentOffset(), Vec2(-120, 0));
    view->setContentOffset({-300, 0}, true);
    EXPECT_EQ(view->getContentOffset(), Vec2(-120, 0));
    // After 3 frames the content is still on its way; after 11, about 0.18 seconds, it must have
    // arrived exactly.
    stage.step(3);
    EXPECT_LT(view->getContentOffset().x, -120.0f);
    EXPECT_GT(view->getContentOffset().x, -300.0f);
    stage.step(8);
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, 0));
    // Offsets outside the bounds are taken as given; only a drag's release pulls them back.
    view->setContentOffset({-900, 0});
    stage.step(5);
    EXPECT_EQ(view->getContentOffset(), Vec2(-900, 0));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotTaken)
{
    stage.drag({50, 150}, {10, 150}, 4);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setTouchEnabled(false);
    stage.drag({250, 150}, {150, 150}, 4);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DrawsOnlyWhatFallsInsideTheView)
{
    enginetest::SceneCanvas canvas(400, 300);
    engine::LayerColor* strip = engine::LayerColor::create({255, 0, 0, 255}, 600, 100);
    view->getContainer()->addChild(strip);
    // The strip now spans x = 50 to 650 and sticks out on both sides of the view's 100 to 300.
    view->setContentOffset({-50, 0});
    canvas.scene()->addChild(engine::LayerColor::create({0, 0, 255, 255}, 400, 300));
    // Leaving the first scene drops that scene's reference; this one keeps the view alive until
    // the canvas scene has taken it.
    view->retain();
    view->removeFromParent();
    canvas.scene()->addChild(view);
    view->release();
    canvas.draw();
    EXPECT_COLOR_NEAR(canvas.at(150, 150), engine::Color4B(255, 0, 0, 255));
    EXPECT_COLOR_NEAR(canvas.at(290, 190), engine::Color4B(255, 0, 0, 255));
    EXPECT_COLOR_NEAR(canvas.at(310, 150), engine::Color4B(0, 0, 255, 255));  // right of the view
    EXPECT_COLOR_NEAR(canvas.at(90, 150), engine::Color4B(0, 0, 255, 255));   // left of it
    EXPECT_COLOR_NEAR(canvas.at(150, 210), engine::Color4B(0, 0, 255, 255));  // above it
    // The same pixel turning red shows that clipping had hidden the strip there.
    view->setClippingToBounds(false);
    canvas.draw();
    EXPECT_COLOR_NEAR(canvas.at(310, 150), engine::Color4B(255, 0, 0, 255));
}

}  // namespace

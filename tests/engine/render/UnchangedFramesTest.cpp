// Present on change: a frame that asks for what the last frame sent asked for is left out and the
// target keeps what it shows; any change at all is sent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture2D.h"

using engine::Color4B;
using engine::Rect;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// What one frame draws: a picture in a square, under a clip, on a cleared target.
struct Scene {
    engine::Texture2D* picture = nullptr;
    Rect square{8, 8, 16, 16};
    Color4B tint{255, 255, 255, 255};
    Rect clip{0, 0, 64, 64};
    Color4B clear = kBlack;
};

class UnchangedFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = engine::SoftwareCanvas::create(64, 64);
        ASSERT_TRUE(canvas);
        renderer().setViewTransform(engine::Renderer::makeViewTransform(canvas->getSize(), {64, 64}, 1.0f));
        renderer().setSkippingUnchangedFrames(true);
        red = picture(kRed);
    }
    void TearDown() override
    {
        canvas.reset();
        engine::AutoreleasePool::getInstance().drain();
    }
    engine::Renderer& renderer() { return canvas->getRenderer(); }
    // Pixel under design point (x, y), y up.
    Color4B at(int x, int y) const { return canvas->readPixel(x, 63 - y); }
    static engine::RefPtr<engine::Texture2D> picture(Color4B colour)
    {
        return engine::RefPtr<engine::Texture2D>(
            engine::Texture2D::createWithData(enginetest::makeSolidPng(4, 4, colour), "solid.png"));
    }
    // True when the frame was sent.
    bool draw(const Scene& scene)
    {
        renderer().beginFrame(scene.clear);
        renderer().pushClip(scene.clip);
        renderer().drawQuad(scene.picture, engine::BlendMode::Blend, renderer().getViewTransform(), scene.square,
                            engine::QuadUV{}, scene.tint);
        renderer().popClip();
        return renderer().endFrame();
    }

    std::unique_ptr<engine::SoftwareCanvas> canvas;
    engine::RefPtr<engine::Texture2D> red;
};

TEST_F(UnchangedFramesTest, ARepeatIsLeftOutWithoutTouchingTheTarget)
{
    const Scene scene{red.get()};
    ASSERT_TRUE(draw(scene)) << "the first frame has nothing to repeat";
    EXPECT_COLOR_NEAR(at(16, 16), kRed);
    EXPECT_FALSE(draw(scene));
    EXPECT_FALSE(draw(scene));
    EXPECT_COLOR_NEAR(at(16, 16), kRed) << "a frame left out is not even cleared";
    EXPECT_EQ(renderer().getStats().drawCalls, 0);
}

TEST_F(UnchangedFramesTest, AnyChangeIsSentAndShows)
{
    const engine::RefPtr<engine::Texture2D> blue = picture(kBlue);
    const Color4B grey{128, 128, 128, 255};
    const Color4B darkBlue{0, 0, 90, 255};
    const struct {
        const char* what;
        Color4B shows;  // at (x, y), where the change shows
        int x, y;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"the square moves", kRed, 36, 16, [](Scene& s) { s.square.origin.x += 20; }},
        {"its tint changes", {128, 0, 0, 255}, 16, 16, [&](Scene& s) { s.tint = grey; }},
        {"another picture", kBlue, 16, 16, [&](Scene& s) { s.picture = blue.get(); }},
        {"the clip shrinks", kBlack, 16, 16, [](Scene& s) { s.clip = Rect(0, 0, 12, 64); }},
        {"the clear colour", darkBlue, 40, 40, [&](Scene& s) { s.clear = darkBlue; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene{red.get()};
        draw(scene);
        ASSERT_FALSE(draw(scene));
        c.change(scene);
        EXPECT_TRUE(draw(scene));
        EXPECT_COLOR_NEAR(at(c.x, c.y), c.shows);
        EXPECT_FALSE(draw(scene)) << "and is then the frame to repeat";
    }
}

// A picture reloaded in place (another content scale) is the same object with other pixels.
TEST_F(UnchangedFramesTest, NewPixelsInTheSamePictureAreAChange)
{
    const Scene scene{red.get()};
    draw(scene);
    ASSERT_FALSE(draw(scene));
    std::string whyNot;
    ASSERT_TRUE(red->init(enginetest::makeSolidPng(4, 4, kBlue), &whyNot)) << whyNot;
    EXPECT_TRUE(draw(scene));
    EXPECT_COLOR_NEAR(at(16, 16), kBlue);
}

TEST_F(UnchangedFramesTest, AnInvalidatedTargetGetsTheWholeFrameAgain)
{
    const Scene scene{red.get()};
    draw(scene);
    ASSERT_FALSE(draw(scene));
    renderer().invalidateFrame();
    EXPECT_TRUE(draw(scene));
    EXPECT_FALSE(draw(scene));
    renderer().setSkippingUnchangedFrames(false);
    EXPECT_TRUE(draw(scene)) << "off, every frame is sent";
    EXPECT_TRUE(draw(scene));
}

}  // namespace

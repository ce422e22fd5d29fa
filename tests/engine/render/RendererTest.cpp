/*
 * Draws into a small software canvas and reads pixels back, to check placement, tinting, blending,
 * clipping and batching. A second group looks at work the renderer saves: leaving out hidden
 * areas, folding a black shade into what lies below, and clearing instead of filling. Those tests
 * count fragments or draw calls, or compare the picture with one drawn without savings. Drawing is
 * queued between beginFrame and endFrame, so pixels and statistics are read after endFrame.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture2D.h"

using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

// Each test gets its own canvas with a frame already begun on opaque black, so a test that draws
// one frame only has to end it. Renderer settings changed by a test go away with its canvas.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = engine::SoftwareCanvas::create(64, 64);
        ASSERT_TRUE(canvas);
        // A 64 x 64 design on a 64 x 64 target at scale 1: the transform moves nothing sideways
        // and only turns y over.
        renderer().setViewTransform(engine::Renderer::makeViewTransform(canvas->getSize(), {64, 64}, 1.0f));
        renderer().beginFrame({0, 0, 0, 255});
    }
    void TearDown() override
    {
        // The renderer goes first. The textures handed out by solid() are left to the pool and are
        // released by the drain.
        canvas.reset();
        engine::AutoreleasePool::getInstance().drain();
    }
    engine::Renderer& renderer() { return canvas->getRenderer(); }
    // Pixel under design point (x, y), y up.
    Color4B at(int x, int y) const { return canvas->readPixel(x, 63 - y); }
    // Returns a bare pointer that the pool keeps alive until TearDown, so tests need not hold a
    // reference. With one colour in all texels, the picture looks the same at any size and under
    // any filter.
    engine::Texture2D* solid(Color4B color)
    {
        return engine::Texture2D::createWithData(enginetest::makeSolidPng(4, 4, color), "solid.png");
    }

    std::unique_ptr<engine::SoftwareCanvas> canvas;
};

TEST_F(RendererTest, ViewTransformLetterboxesAndTurnsYDown)
{
    // A 1280 x 720 design shown in a 1280 x 1024 frame at scale 1: bars of 152 above and below.
    const AffineTransform view = engine::Renderer::makeViewTransform({1280, 1024}, {1280, 720}, 1.0f);
    // The design's bottom edge is its y = 0, and lands at the lower bar's top: 152 + 720 = 872,
    // counted downwards.
    EXPECT_EQ(view.apply(engine::Vec2(0, 0)), engine::Vec2(0, 872));
    EXPECT_EQ(view.apply(engine::Vec2(1280, 720)), engine::Vec2(1280, 152));
    // Twice the size, cropped on x (the no-border case): the design centre stays in the middle.
    const AffineTransform cropped = engine::Renderer::makeViewTransform({1000, 720}, {1280, 720}, 1.0f);
    // The target is 280 narrower than the design, so 140 is lost on each side: 640 - 140 = 500.
    // The height fits exactly, and 360 is its own mirror image.
    EXPECT_EQ(cropped.apply(engine::Vec2(640, 360)), engine::Vec2(500, 360));
}

TEST_F(RendererTest, QuadsLandWhereTheirTransformSays)
{
    renderer().drawQuad(nullptr, engine::BlendMode::Blend, renderer().getViewTransform(), Rect(10, 10, 20, 10),
                        engine::QuadUV{}, {255, 0, 0, 255});
    renderer().endFrame();
    // The quad covers x 10 to 30 and y 10 to 20. The points checked are one inside, one to its
    // left and one above it. If y were not turned over, the quad would lie near the top and the
    // first check would fail.
    EXPECT_COLOR_NEAR(at(20, 15), Color4B(255, 0, 0, 255));
    EXPECT_COLOR_NEAR(at(5, 15), Color4B(0, 0, 0, 255));
    EXPECT_COLOR_NEAR(at(20, 25), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, VertexColourTintsTheTexture)
{
    renderer().drawQuad(solid({255, 255, 255, 255}), engine::BlendMode::Blend, renderer().getViewTransform(),
                        Rect(0, 0, 32, 32), engine::QuadUV{}, {0, 128, 255, 255});
    renderer().endFrame();
    // Each channel is texture times vertex colour over 255, so a white texture gives back the
    // vertex colour itself.
    EXPECT_COLOR_NEAR(at(16, 16), Color4B(0, 128, 255, 255));
}

// Half-transparent grey over dark orange, in each mode.
TEST_F(RendererTest, EachBlendModeMeetsTheTargetAsNamed)
{
    // Worked for red, grey 100 at alpha 128 over 100. Blend: 100 * 0.5 + 100 * 0.5 = 100. Add: 100
    // * 0.5 + 100 = 150. Modulate: 100 * 100 / 255 = 39. None replaces the target, alpha included,
    // which is why it alone ends at alpha 128.
    const struct {
        engine::BlendMode mode;
        Color4B expected;
    } cases[] = {
        {engine::BlendMode::None, {100, 100, 100, 128}},
        {engine::BlendMode::Blend, {100, 75, 50, 255}},
        {engine::BlendMode::Add, {150, 100, 50, 255}},
        {engine::BlendMode::Modulate, {39, 19, 0, 255}},
    };
    const AffineTransform& view = renderer().getViewTransform();
    engine::Texture2D* grey = solid({100, 100, 100, 128});
    for (const auto& c : cases) {
        // A new frame for each case, with the orange ground laid again, so that no case blends
        // over the result of the one before.
        renderer().beginFrame();
        renderer().drawQuad(nullptr, engine::BlendMode::Blend, view, Rect(0, 0, 64, 64), engine::QuadUV{},
                            {100, 50, 0, 255});
        renderer().drawQuad(grey, c.mode, view, Rect(0, 0, 32, 64), engine::QuadUV{}, kWhite);
        renderer().endFrame();
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_COLOR_NEAR(at(16, 32), c.expected);
        // The grey covers only the left half, so the right half shows that the ground itself is as
        // expected.
        EXPECT_COLOR_NEAR(at(48, 32), Color4B(100, 50, 0, 255));
    }
}

TEST_F(RendererTest, MergesRunsOfTheSameTextureAndBlendMode)
{
    engine::Texture2D* red = solid({255, 0, 0, 255});
    engine::Texture2D* blue = solid({0, 0, 255, 255});
    const AffineTransform& view = renderer().getViewTransform();
    const struct {
        engine::Texture2D* texture;
        engine::BlendMode mode;
    } sequence[] = {
        {red, engine::BlendMode::Blend},  {red, engine::BlendMode::Blend}, {red, engine::BlendMode::Blend},  // one call
        {blue, engine::BlendMode::Blend},                                                                    // two
        {blue, engine::BlendMode::Add},                                                                      // three
        {red, engine::BlendMode::Blend},                                                                     // four
    };
    float x = 0;
    for (const auto& step : sequence) {
        renderer().drawQuad(step.texture, step.mode, view, Rect(x, 0, 8, 8), engine::QuadUV{}, kWhite);
        x += 8;
    }
    renderer().endFrame();
    // A run ends when the texture or the mode changes. The last red quad does not join the first
    // three, since that would move it ahead of the blue ones.
    EXPECT_EQ(renderer().getStats().drawCalls, 4);
    EXPECT_EQ(renderer().getStats().quads, 6);
    // Draw order is kept inside and across runs.
    EXPECT_COLOR_NEAR(at(4, 4), Color4B(255, 0, 0, 255));
    // Quads are 8 wide and laid side by side: x = 28 falls in the fourth, which is blue, and x =
    // 44 in the sixth, which is red.
    EXPECT_COLOR_NEAR(at(28, 4), Color4B(0, 0, 255, 255));
    EXPECT_COLOR_NEAR(at(44, 4), Color4B(255, 0, 0, 255));
}

TEST_F(RendererTest, LaterGeometryCoversEarlierGeometry)
{
    const AffineTransform& view = renderer().getViewTransform();
    renderer().drawQuad(nullptr, engine::BlendMode::Blend, view, Rect(0, 0, 40, 40), engine::QuadUV{},
                        {0, 255, 0, 255});
    renderer().drawQuad(solid({255, 0, 0, 255}), engine::BlendMode::Blend, view, Rect(20, 20, 40, 40), engine::QuadUV{},
                        kWhite);
    renderer().endFrame();
    EXPECT_COLOR_NEAR(at(10, 10), Color4B(0, 255, 0, 255));
    // (30, 30) lies in both quads, so it shows which was drawn last; (10, 10) lies in the green
    // one only.
    EXPECT_COLOR_NEAR(at(30, 30), Color4B(255, 0, 0, 255));
}

TEST_F(RendererTest, ClipsNestAndPop)
{
    const AffineTransform& view = renderer().getViewTransform();
    const Color4B green{0, 255, 0, 255};
    renderer().pushClip(Rect(0, 0, 32, 64));   // left half, in pixels
    renderer().pushClip(Rect(16, 0, 48, 64));  // intersected: 16..32
    renderer().drawQuad(nullptr, engine::BlendMode::Blend, view, Rect(0, 0, 64, 32), engine::QuadUV{}, green);
    // Brings back the outer clip, x 0 to 32, against which the next clip is then intersected.
    renderer().popClip();
    renderer().pushClip(Rect(40, 0, 10, 10));  // outside the outer clip: draws nothing
    renderer().drawQuad(nullptr, engine::BlendMode::Blend, view, Rect(0, 0, 64, 64), engine::QuadUV{}, green);
    renderer().popClip();
    renderer().popClip();
    renderer().drawQuad(nullptr, engine::BlendMode::Blend, view, Rect(56, 56, 8, 8), engine::QuadUV{},
                        {0, 0, 255, 255});
    renderer().endFrame();
    // (24, 16) is inside both clips. (8, 16) is in the outer one only and (40, 16) in the inner
    // one only, so both staying black shows that the clips are intersected and that neither
    // replaces the other.
    EXPECT_COLOR_NEAR(at(24, 16), Color4B(0, 255, 0, 255));
    EXPECT_COLOR_NEAR(at(8, 16), Color4B(0, 0, 0, 255));
    EXPECT_COLOR_NEAR(at(40, 16), Color4B(0, 0, 0, 255));
    // This would turn green if an empty intersection were taken to mean no clip, because the
    // second green quad spans the whole target.
    EXPECT_COLOR_NEAR(at(24, 48), Color4B(0, 0, 0, 255));
    // Drawn after the last pop, in a corner that the outer clip shut out, so clipping is fully off
    // again.
    EXPECT_COLOR_NEAR(at(60, 60), Color4B(0, 0, 255, 255));
}

TEST_F(RendererTest, TrianglesUseTheirOwnIndices)
{
    // Vertices are given in target pixels with y down and take no transform. The three corners
    // enclose the lower left half of the canvas.
    const engine::Vertex triangle[3] = {{{0, 63}, {255, 255, 0, 255}, {0, 0}},
                                        {{63, 63}, {255, 255, 0, 255}, {0, 0}},
                                        {{0, 0}, {255, 255, 0, 255}, {0, 0}}};
    const int indices[3] = {0, 1, 2};
    renderer().drawTriangles(nullptr, engine::BlendMode::Blend, triangle, 3, indices, 3);
    renderer().endFrame();
    // (8, 8) with y up is pixel (8, 55), inside the triangle. (56, 56) is pixel (56, 7), on the
    // far side of its slanted edge.
    EXPECT_COLOR_NEAR(at(8, 8), Color4B(255, 255, 0, 255));
    EXPECT_COLOR_NEAR(at(56, 56), Color4B(0, 0, 0, 255));
    EXPECT_EQ(renderer().getStats().triangles, 1);
}

// Counting fragments shows what is filled: a pixel's red channel is how often it was drawn.
TEST_F(RendererTest, LeavesOutWhatALaterOpaqueQuadHides)
{
    const AffineTransform& view = renderer().getViewTransform();
    engine::Texture2D* red = solid({255, 0, 0, 255});
    // The cover spans x 16 to 64. In the first case the under quad lies wholly within it and is
    // dropped, which leaves one fill. In the second it is larger, so only the part outside the
    // cover is filled and no pixel is drawn twice. With a blending cover, or with cutting off,
    // both quads are filled whole and the shared area counts 2.
    const struct {
        const char* what;
        bool cutting;
        bool opaqueCover;
        Rect under;
        int coveredCount;  // at (40, 20), under the cover
        int besideCount;   // at (10, 10), the under quad alone
    } cases[] = {
        {"hidden whole", true, true, Rect(24, 8, 32, 32), 1, 0},
        {"split around what covers it", true, true, Rect(0, 0, 64, 64), 1, 1},
        {"a cover that blends hides nothing", true, false, Rect(0, 0, 64, 64), 2, 1},
        {"every quad whole", false, true, Rect(0, 0, 64, 64), 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are made before beginFrame, so they hold for the whole frame that is
        // counted.
        renderer().setCountingFragments(true);
        renderer().setCuttingHiddenPixels(c.cutting);
        renderer().beginFrame();
        renderer().drawQuad(red, engine::BlendMode::Blend, view, c.under, engine::QuadUV{}, kWhite);
        // The cover: design x 16..64, y 0..48.
        if (c.opaqueCover) {
            // Opacity is declared by the caller through this function. The same red texture drawn
            // with drawQuad counts as blending, although its texels are opaque.
            renderer().drawOpaqueQuad(red, view, Rect(16, 0, 48, 48), engine::QuadUV{}, kWhite);
        } else {
            renderer().drawQuad(red, engine::BlendMode::Blend, view, Rect(16, 0, 48, 48), engine::QuadUV{}, kWhite);
        }
        renderer().endFrame();
        EXPECT_EQ(at(40, 20).r, c.coveredCount) << "under the cover";
        EXPECT_EQ(at(10, 10).r, c.besideCount) << "beside it";
    }
}

// Blending black at alpha 160 leaves each channel at 95/255 of its value, which is the same as
// darkening the colours of what was drawn before. The shade then needs no fill of its own. A shade
// with some red in it also adds a fixed amount, which no darkening can express.
TEST_F(RendererTest, FoldsAShadeOfBlackOverTheWholeTargetIntoWhatLiesUnderIt)
{
    const AffineTransform& view = renderer().getViewTransform();
    engine::Texture2D* red = solid({255, 0, 0, 255});
    const struct {
        const char* what;
        bool cutting;
        Rect shade;
        Color4B colour;
        int count;  // at (10, 10): the picture, and the shade unless it was folded
    } cases[] = {
        {"folded", true, Rect(0, 0, 64, 64), {0, 0, 0, 160}, 1},
        {"a coloured shade adds colour, so it is drawn", true, Rect(0, 0, 64, 64), {40, 0, 0, 160}, 2},
        {"a shade over part of the target is drawn", true, Rect(0, 0, 64, 48), {0, 0, 0, 160}, 2},
        {"every quad whole", false, Rect(0, 0, 64, 64), {0, 0, 0, 160}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renderer().setCountingFragments(true);
        renderer().setCuttingHiddenPixels(c.cutting);
        renderer().beginFrame();
        renderer().drawQuad(red, engine::BlendMode::Blend, view, Rect(0, 0, 32, 32), engine::QuadUV{}, kWhite);
        renderer().drawSolidRect(AffineTransform::IDENTITY, c.shade, c.colour);
        renderer().endFrame();
        EXPECT_EQ(at(10, 10).r, c.count);
    }
}

// A band turned across the target reaches past every edge but leaves the corners: folded, it
// would darken them too, so it is drawn.
TEST_F(RendererTest, AShadeTurnedAcrossTheTargetIsDrawnNotFolded)
{
    renderer().setCountingFragments(true);
    renderer().beginFrame();
    renderer().drawQuad(solid({255, 0, 0, 255}), engine::BlendMode::Blend, renderer().getViewTransform(),
                        Rect(0, 0, 64, 64), engine::QuadUV{}, kWhite);
    const float turn = 0.70710678f;  // 45 degrees, about the target's centre
    // The band's bounding box reaches about 78 pixels from the centre each way, since (100 + 10) *
    // 0.707 is 77.8. It contains the whole target of 64 x 64, so judging by that box alone would
    // wrongly fold the shade.
    renderer().drawSolidRect(AffineTransform{turn, turn, -turn, turn, 32, 32}, Rect(-100, -10, 200, 20),
                             {0, 0, 0, 160});
    renderer().endFrame();
    EXPECT_EQ(at(32, 32).r, 2);  // the picture and the band
    EXPECT_EQ(at(4, 60).r, 1);   // a corner the band leaves
}

// Whether a colour is cleared instead of drawn, the picture is the one drawn quad by quad.
TEST_F(RendererTest, AnOpaqueColourOverTheWholeTargetIsDrawnAsAClear)
{
    const AffineTransform& view = renderer().getViewTransform();
    engine::Texture2D* red = solid({255, 0, 0, 255});
    engine::Texture2D* blue = solid({0, 0, 255, 255});
    constexpr float kHalf = 0.70710678f;
    const AffineTransform turned{kHalf, kHalf, -kHalf, kHalf, 32.0f, 32.0f};
    // Clearing needs an opaque colour that reaches every pixel of the target, and reaching past
    // the edges does no harm. The last case has the target's own size but is turned by 45 degrees:
    // its sides stay 32 from the centre while the target's corners are about 45 away, so the
    // corners stay bare.
    const struct {
        const char* what;
        AffineTransform transform;
        Rect rect;
        Color4B colour;
        bool clipped;
        bool cleared;
    } cases[] = {
        {"cleared", {}, Rect(0, 0, 64, 64), {200, 210, 220, 255}, false, true},
        {"reaching past the target", {}, Rect(-8, -8, 80, 80), {200, 210, 220, 255}, false, true},
        {"over part of the target", {}, Rect(0, 0, 64, 60), {200, 210, 220, 255}, false, false},
        {"translucent", {}, Rect(0, 0, 64, 64), {200, 210, 220, 128}, false, false},
        {"clipped to part of the target", {}, Rect(0, 0, 64, 64), {200, 210, 220, 255}, true, false},
        {"turned, its corners short of the target's",
         turned,
         Rect(-32, -32, 64, 64),
         {200, 210, 220, 255},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Color4B> pictures[2];
        int drawCalls[2] = {};  // drawn quad by quad, then with the cuts
        // The first pass, with cutting off, gives the reference picture; the second is the one
        // being tested. The flag serves as index into both arrays.
        for (const bool cutting : {false, true}) {
            renderer().setCuttingHiddenPixels(cutting);
            renderer().beginFrame({0, 0, 0, 255});
            // Under the colour only where it covers the whole target.
            renderer().drawQuad(red, engine::BlendMode::Blend, view, Rect(40, 60, 16, 4), engine::QuadUV{}, kWhite);
            if (c.clipped) {
                renderer().pushClip(Rect(0, 0, 32, 64));
            }
            // The rectangle goes through its own transform first and then through the view, so the
            // cases are stated in design units.
            renderer().drawSolidRect(view.concat(c.transform), c.rect, c.colour);
            if (c.clipped) {
                renderer().popClip();
            }
            renderer().drawQuad(blue, engine::BlendMode::Blend, view, Rect(40, 40, 8, 8), engine::QuadUV{}, kWhite);
            renderer().endFrame();
            drawCalls[cutting] = renderer().getStats().drawCalls;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // Read straight in canvas order without turning y, since the two pictures are
                    // only compared with each other.
                    pictures[cutting].push_back(canvas->readPixel(x, y));
                }
            }
        }
        // Compared exactly, with no tolerance: both passes come from the same rasteriser, so a
        // saving may not change even one channel.
        EXPECT_TRUE(pictures[0] == pictures[1]);
        // Cleared, only the blue quad is sent; drawn, the colour is sent as well.
        EXPECT_EQ(drawCalls[1] == 1, c.cleared) << drawCalls[1] << " draw calls against " << drawCalls[0];
    }
    renderer().setCuttingHiddenPixels(true);
}

TEST_F(RendererTest, SavesThePictureAsPng)
{
    renderer().drawQuad(nullptr, engine::BlendMode::Blend, renderer().getViewTransform(), Rect(0, 0, 64, 64),
                        engine::QuadUV{}, {10, 20, 30, 255});
    renderer().endFrame();
    const std::string path = ::testing::TempDir() + "canvas.png";
    ASSERT_TRUE(canvas->savePng(path));
    // Read back by SDL_image, so the test shows that the file on disk is a picture others can open
    // and not just that saving reported success.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->w, 64);
    SDL_FreeSurface(loaded);
    // Created after the good save, so the one line counted below belongs to the save that fails.
    enginetest::LogCapture log;
    // The directory does not exist, so the file cannot be opened. The failure is returned to the
    // caller and also logged, exactly once.
    EXPECT_FALSE(canvas->savePng("/nonexistent-dir/x.png"));
    EXPECT_EQ(log.count(), 1u);
}

}  // namespace

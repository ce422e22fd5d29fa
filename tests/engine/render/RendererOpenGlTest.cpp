// The renderer over SDL's OpenGL renderer, in a hidden window on a virtual display of the test's
// own (skipped without one): pictures shown one texel a pixel are sampled at the nearest texel,
// every other picture filtered, and a picture whose filter changes still draws its own texels.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/OpenGlWindow.h"

// Mesa's compiled shaders hold memory for the life of the process.
extern "C" const char* __asan_default_options()
{
    // The sanitizer's runtime asks for this string at start-up, so leak checking is off for the
    // whole program and not just for these tests.
    return "detect_leaks=0";
}

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;

// Side of the square window in pixels. Pixel (x, y) of a read-back is at index y * kSize + x.
constexpr int kSize = 64;

// What a test body gets to work with. Both members are borrowed from inOpenGlWindow and are valid
// only until the body returns.
struct Window {
    const OpenGlWindow& window;
    engine::Renderer& renderer;

    SDL_Renderer* sdl() const { return window.sdl(); }
    std::vector<std::uint32_t> read() const { return window.read(); }
};

// Runs a test body with a live window. A fatal assertion or a skip returns only from the function
// it stands in, so the body is passed in as a callback: if the window cannot be had, it simply
// never runs.
void inOpenGlWindow(const std::function<void(const Window&)>& body)
{
    OpenGlWindow window(kSize, kSize, "640x480x24");
    ASSERT_FALSE(window.brokenVideo()) << window.whyNot();
    // Having no display is a reason to skip, while video that is broken has already failed the
    // test above.
    if (!window.sdl()) {
        GTEST_SKIP() << window.whyNot();
    }
    std::unique_ptr<engine::Renderer> renderer = engine::makeSdlRenderer(window.sdl());
    body({window, *renderer});
    // Pooled textures go first, then the SDL textures made for this window, all while its SDL
    // renderer still exists. The engine renderer and the window follow in that order, the reverse
    // of their declaration.
    engine::AutoreleasePool::getInstance().drain();
    engine::releaseSdlTextures(window.sdl());
}

// A 16 x 16 picture of texels unlike their neighbours, so that any filtering shows.
engine::RefPtr<engine::Texture2D> checkered(Color4B one, Color4B other)
{
    // Called with the same colour twice it gives a plain picture, which looks alike under either
    // filter.
    return engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithData(
        enginetest::makePng(16, 16, [&](int x, int y) { return (x + y) % 2 == 0 ? one : other; }), "checkered.png"));
}

// Pixels to pixels: the quad's corners are where `local` says, y down.
const AffineTransform kPixels = AffineTransform::IDENTITY;

// Reads the filter that the last finished frame left on the picture's SDL texture, so it is called
// after endFrame.
SDL_ScaleMode samplingOf(const Window& window, engine::Texture2D& texture)
{
    // No case expects this starting value, so a failed query cannot pass for a right answer.
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    EXPECT_EQ(SDL_GetTextureScaleMode(engine::getSdlTexture(texture, window.sdl()), &mode), 0);
    return mode;
}

TEST(RendererOpenGlTest, SamplesAPictureAtTheNearestTexelOnlyWhereEveryQuadShowsItOneTexelAPixel)
{
    inOpenGlWindow([](const Window& window) {
        const engine::RefPtr<engine::Texture2D> picture = checkered({255, 0, 0, 255}, {0, 0, 255, 255});
        const engine::QuadUV upright{};
        // The corners are taken in another order but still span the whole picture, so texels and
        // pixels keep matching one to one.
        const engine::QuadUV mirrored{{1, 1}, {0, 1}, {1, 0}, {0, 0}};
        // The picture has 16 texels a side: a quad of 16 shows one texel a pixel, one of 24
        // stretches it by 1.5, and one at x = 8.5 puts its texels across pixel borders. The cases
        // share one picture and run in order, so the last one also shows that the filter returns
        // to nearest after having been linear.
        const struct {
            const char* name;
            std::vector<Rect> quads;
            engine::QuadUV uv;
            bool cutting;
            SDL_ScaleMode expected;
        } cases[] = {
            {"one texel a pixel on whole pixels", {Rect(8, 8, 16, 16)}, upright, true, SDL_ScaleModeNearest},
            {"mirrored", {Rect(8, 8, 16, 16)}, mirrored, true, SDL_ScaleModeNearest},
            {"scaled", {Rect(8, 8, 24, 24)}, upright, true, SDL_ScaleModeLinear},
            {"between pixels", {Rect(8.5f, 8, 16, 16)}, upright, true, SDL_ScaleModeLinear},
            {"once exact and once scaled",
             {Rect(0, 0, 16, 16), Rect(20, 20, 32, 32)},
             upright,
             true,
             SDL_ScaleModeLinear},
            {"exact with the savings off", {Rect(8, 8, 16, 16)}, upright, false, SDL_ScaleModeLinear},
            {"exact again", {Rect(8, 8, 16, 16)}, upright, true, SDL_ScaleModeNearest},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            window.renderer.setCuttingHiddenPixels(c.cutting);
            window.renderer.beginFrame();
            // A texture has one filter for the frame, so when an exact and a scaled quad share the
            // picture, the scaled one decides for both.
            for (const Rect& quad : c.quads) {
                window.renderer.drawQuad(picture.get(), engine::BlendMode::Blend, kPixels, quad, c.uv,
                                         {255, 255, 255, 255});
            }
            window.renderer.endFrame();
            EXPECT_EQ(samplingOf(window, *picture), c.expected);
        }
    });
}

TEST(RendererOpenGlTest, APictureShownOneTexelAPixelLooksTheSameSampledAtTheNearestTexelAsFiltered)
{
    inOpenGlWindow([](const Window& window) {
        const engine::RefPtr<engine::Texture2D> picture =
            engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithData(
                enginetest::makePng(kSize, kSize,
                                    [](int x, int y) {
                                        // The casts wrap at 256, so neighbouring texels differ
                                        // sharply: red is 222 at x = 6 and 3 at x = 7. Alpha runs
                                        // from 128 to 254, which brings blending into the
                                        // comparison too.
                                        return Color4B(static_cast<std::uint8_t>(x * 37),
                                                       static_cast<std::uint8_t>(y * 53),
                                                       static_cast<std::uint8_t>(x * y),
                                                       static_cast<std::uint8_t>(128 + (x + y) % 128));
                                    }),
                "noise.png"));
        const auto draw = [&](bool cutting) {
            window.renderer.setCuttingHiddenPixels(cutting);
            window.renderer.beginFrame();
            window.renderer.drawQuad(picture.get(), engine::BlendMode::Blend, kPixels, Rect(0, 0, kSize, kSize),
                                     engine::QuadUV{}, {255, 255, 255, 255});
            window.renderer.endFrame();
            return window.read();
        };
        // Drawn first with the savings off, which filters, then with them on. The order matters to
        // the check below, which sees the filter of the second frame only.
        const std::vector<std::uint32_t> filtered = draw(false);
        const std::vector<std::uint32_t> nearest = draw(true);
        ASSERT_EQ(samplingOf(window, *picture), SDL_ScaleModeNearest);
        int worst = 0;
        for (std::size_t i = 0; i < filtered.size(); ++i) {
            for (const int shift : {0, 8, 16}) {
                // Compared as signed numbers, because the difference of two unsigned channels
                // would wrap when the second is larger.
                worst = std::max(worst, std::abs(static_cast<int>((filtered[i] >> shift) & 0xFF) -
                                                 static_cast<int>((nearest[i] >> shift) & 0xFF)));
            }
        }
        // One step in a channel is allowed for rounding in the filter's arithmetic.
        EXPECT_LE(worst, 1);
    });
}

// SDL binds a texture to change its filter; the next quad of the picture SDL last drew must not
// be drawn with the texture bound in its place.
TEST(RendererOpenGlTest, APictureDrawnAfterAnotherChangesItsFilterDrawsItsOwnTexels)
{
    inOpenGlWindow([](const Window& window) {
        // Plain colours, so a wrong pixel can only mean that the wrong texture was used and never
        // that a filter mixed texels.
        const engine::RefPtr<engine::Texture2D> red = checkered({255, 0, 0, 255}, {255, 0, 0, 255});
        const engine::RefPtr<engine::Texture2D> blue = checkered({0, 0, 255, 255}, {0, 0, 255, 255});
        const auto quad = [&](engine::Texture2D* picture, const Rect& where) {
            window.renderer.drawQuad(picture, engine::BlendMode::Blend, kPixels, where, engine::QuadUV{},
                                     {255, 255, 255, 255});
        };
        // Blue exact, then red scaled: SDL's last bound picture is red.
        window.renderer.beginFrame();
        // 16 texels on 16 pixels: this leaves blue on nearest, the state from which the next frame
        // has to change it.
        quad(blue.get(), Rect(40, 40, 16, 16));
        quad(red.get(), Rect(0, 0, 32, 32));
        window.renderer.endFrame();
        // Without this starting state the second frame would change no filter and would prove
        // nothing.
        ASSERT_EQ(samplingOf(window, *blue), SDL_ScaleModeNearest);
        // Red first, then blue scaled, whose filter changes before anything is drawn.
        window.renderer.beginFrame();
        quad(red.get(), Rect(0, 0, 32, 32));
        // 16 texels over 24 pixels turn blue to linear. Red, the first quad of this frame, is the
        // one that would show blue if the texture bound for that change were left in place.
        quad(blue.get(), Rect(36, 36, 24, 24));
        window.renderer.endFrame();
        ASSERT_EQ(samplingOf(window, *blue), SDL_ScaleModeLinear);
        const std::vector<std::uint32_t> pixels = window.read();
        // (16, 16) lies inside the red quad, 0 to 32, and (48, 48) inside the blue one, 36 to 60.
        // The mask drops the top byte and leaves red, green and blue.
        EXPECT_EQ(pixels[static_cast<std::size_t>(16 * kSize + 16)] & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(pixels[static_cast<std::size_t>(48 * kSize + 48)] & 0xFFFFFF, 0x0000FFu);
    });
}

// A picture drawn at twice its size (the fog) is drawn from its doubled copy at the nearest
// texel, upright or mirrored, in the colours filtering the picture itself gives.
TEST(RendererOpenGlTest, APictureShownAtTwiceItsSizeLooksTheSameDrawnFromItsDoubledCopy)
{
    inOpenGlWindow([](const Window& window) {
        constexpr int kHalf = kSize / 2;
        const engine::RefPtr<engine::Texture2D> picture =
            engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithData(
                enginetest::makePng(kHalf, kHalf,
                                    [](int x, int y) {
                                        return Color4B(static_cast<std::uint8_t>(x * 41),
                                                       static_cast<std::uint8_t>(y * 67),
                                                       static_cast<std::uint8_t>(x * y * 3),
                                                       static_cast<std::uint8_t>((x * 29 + y * 13) % 256));
                                    }),
                "noise.png"));
        window.renderer.setViewTransform(engine::Renderer::makeViewTransform({kSize, kSize}, {kSize, kSize}, 1.0f));
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(mirrored ? "mirrored" : "upright");
            engine::Sprite* sprite = engine::Sprite::createWithTexture(picture.get());
            sprite->setAnchorPoint(engine::Vec2::ZERO);
            sprite->setScale(2.0f);
            sprite->setFlippedY(mirrored);
            const auto draw = [&](bool cutting) {
                window.renderer.setCuttingHiddenPixels(cutting);
                window.renderer.beginFrame();
                sprite->visit(&window.renderer, AffineTransform::IDENTITY);
                window.renderer.endFrame();
                return window.read();
            };
            const std::vector<std::uint32_t> filtered = draw(false);
            const std::vector<std::uint32_t> doubled = draw(true);
            ASSERT_NE(picture->getDoubled(), nullptr);
            EXPECT_EQ(samplingOf(window, *picture->getDoubled()), SDL_ScaleModeNearest);
            int worst = 0;
            for (std::size_t i = 0; i < filtered.size(); ++i) {
                for (const int shift : {0, 8, 16}) {
                    worst = std::max(worst, std::abs(static_cast<int>((filtered[i] >> shift) & 0xFF) -
                                                     static_cast<int>((doubled[i] >> shift) & 0xFF)));
                }
            }
            EXPECT_LE(worst, 2);
        }
    });
}

}  // namespace

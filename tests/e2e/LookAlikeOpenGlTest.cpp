// Every screen looks the same in an OpenGL window, on a virtual display of the test's own,
// whether or not the renderer leaves out hidden pixels: there the cuts go furthest (pieces of
// pictures, quads cut back), and that is what players see. So does the main menu's background
// flattened into opaque pictures against its pictures stacked, and a board's background stacked
// once on its underlay against the two drawn in turn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameSession.h"
#include "LookAlike.h"
#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/backends/sdl/SdlTexture.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/Backdrop.h"
#include "screens/MainMenuBackground.h"
#include "support/OpenGlWindow.h"
#include "support/TempDirectory.h"

// Mesa's compiled shaders and SDL's D-Bus connection hold memory for the life of the process,
// allocated from code whose stacks cannot be told apart; leaks are checked by the software test.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

using lookalike::kHeight;
using lookalike::kWidth;
using lookalike::Picture;

// Within 2 a channel everywhere, as the look-alike tests compare.
void expectAlike(const Picture& one, const Picture& other)
{
    ASSERT_EQ(one.size(), other.size());
    int worst = 0;
    long over = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        int delta = 0;
        for (const int shift : {0, 8, 16}) {
            delta = std::max(delta, std::abs(static_cast<int>((one[i] >> shift) & 0xFF) -
                                             static_cast<int>((other[i] >> shift) & 0xFF)));
        }
        worst = std::max(worst, delta);
        over += delta > 2 ? 1 : 0;
    }
    EXPECT_EQ(over, 0) << "worst channel difference " << worst;
}

// What a test draws with: the window's SDL renderer, the engine's renderer over it and a drawer
// fitted to the game's view.
struct OpenGlDrawing {
    const OpenGlWindow& window;
    engine::Renderer& renderer;
    engine::SceneDrawer& drawer;

    Picture read() const { return window.read(); }
};

// Runs `body` with a game session in a hidden OpenGL window of `width` x `height` pixels on a
// virtual display of its own, once the session has picked its pack; skips where there is none.
void inOpenGlWindow(int width, int height, float contentScale, const std::function<void(const OpenGlDrawing&)>& body)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    OpenGlWindow window(width, height, screen.c_str());
    ASSERT_FALSE(window.brokenVideo()) << window.whyNot();
    if (!window.sdl()) {
        GTEST_SKIP() << window.whyNot();
    }
    TempDirectory data;
    GameSession game(data.path() + "/", 1, {static_cast<float>(width), static_cast<float>(height)});
    game.host().step(2);
    EXPECT_EQ(engine::Director::getInstance()->getContentScaleFactor(), contentScale);
    std::unique_ptr<engine::Renderer> renderer = engine::makeSdlRenderer(window.sdl());
    engine::SceneDrawer drawer(*renderer);
    drawer.fitToView(*engine::Director::getInstance()->getView());
    body({window, *renderer, drawer});
    engine::releaseSdlTextures(window.sdl());
}

// Every screen of a session in a window of `width` x `height` pixels, cut and whole.
void expectEveryScreenAlikeInAWindow(const std::string& kind, int width, int height, float contentScale)
{
    inOpenGlWindow(width, height, contentScale, [&](const OpenGlDrawing& window) {
        ASSERT_TRUE(window.renderer.splitsExactly());
        lookalike::expectEveryScreenAlike(
            kind,
            [&](engine::Scene* screen, bool cutting) {
                window.renderer.setCuttingHiddenPixels(cutting);
                window.drawer.drawScene(screen);
                return window.read();
            },
            width, height);
    });
}

// The main menu's background flattened into opaque pictures against its three pictures stacked
// (the scenery as backdrops, continued past its edges), in a window of `width` x `height` pixels
// at one pixel a texel, where filtering cannot tell the two apart.
void expectMainMenuBackgroundFlattenedAlike(int width, int height, float contentScale)
{
    inOpenGlWindow(width, height, contentScale, [&](const OpenGlDrawing& window) {
        engine::Director* director = engine::Director::getInstance();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("welcomelayer.plist"));
        const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2,
                                                                                director->getVisibleSize().height / 2};
        auto* background = MainMenuBackground::create(centre);
        engine::Scene* flattened = engine::Scene::create();
        flattened->addChild(background);
        ASSERT_TRUE(background->isFlattened());
        engine::Scene* stacked = engine::Scene::create();
        const std::vector<std::string>& frames = MainMenuBackground::layerFrames();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            engine::Node* layer = i == MainMenuBackground::kMiddleLayer
                                      ? static_cast<engine::Node*>(engine::Sprite::createWithSpriteFrameName(frames[i]))
                                      : Backdrop::createWithSpriteFrameName(frames[i]);
            ASSERT_NE(layer, nullptr);
            layer->setPosition(centre);
            stacked->addChild(layer, static_cast<int>(i));
        }
        const auto draw = [&](engine::Scene* scene) {
            window.drawer.drawScene(scene);
            return window.read();
        };
        expectAlike(draw(flattened), draw(stacked));
    });
}

// A board's background stacked once on its underlay against the two drawn in turn, as backdrops.
void expectBoardStackedAlike(int width, int height, float contentScale)
{
    inOpenGlWindow(width, height, contentScale, [&](const OpenGlDrawing& window) {
        const int level = 100;
        const engine::Vec2 centre = engine::Director::getInstance()->getVisibleOrigin() +
                                    engine::Vec2{engine::Director::getInstance()->getVisibleSize().width / 2,
                                                 engine::Director::getInstance()->getVisibleSize().height / 2};
        const std::string stackedKey = engine::TextureCache::getInstance()->addStackedImage(
            GameLayer::underlayName(level), GameLayer::backgroundName(level));
        ASSERT_FALSE(stackedKey.empty());
        engine::Scene* stacked = engine::Scene::create();
        engine::Scene* inTurn = engine::Scene::create();
        const std::pair<engine::Scene*, std::string> layers[] = {{stacked, stackedKey},
                                                                 {inTurn, GameLayer::underlayName(level)},
                                                                 {inTurn, GameLayer::backgroundName(level)}};
        for (const auto& [scene, file] : layers) {
            Backdrop* backdrop = Backdrop::createWithFile(file, 0);
            ASSERT_NE(backdrop, nullptr) << file;
            backdrop->setPosition(centre);
            scene->addChild(backdrop);
        }
        const auto draw = [&](engine::Scene* scene) {
            window.drawer.drawScene(scene);
            return window.read();
        };
        expectAlike(draw(stacked), draw(inTurn));
    });
}

TEST(LookAlikeTest, TheMainMenuBackgroundFlattenedLooksLikeItsPicturesStacked)
{
    expectMainMenuBackgroundFlattenedAlike(1280, 720, 1.0f);
}

TEST(LookAlikeTest, TheMainMenuBackgroundFlattenedLooksLikeItsPicturesStackedWhereTheScenerysBleedShows)
{
    // 4:3 at one pixel a unit: the front scenery's bleed above and below, over the sky's mirrored copies.
    expectMainMenuBackgroundFlattenedAlike(1280, 960, 1.0f);
}

TEST(LookAlikeTest, TheMainMenuBackgroundFlattenedLooksLikeItsPicturesStackedInTheSharpPack)
{
    expectMainMenuBackgroundFlattenedAlike(2560, 1440, 2.0f);
}

TEST(LookAlikeTest, ABoardsBackgroundStackedOnItsUnderlayLooksLikeTheTwoDrawnInTurn)
{
    expectBoardStackedAlike(1280, 720, 1.0f);
    expectBoardStackedAlike(2560, 1440, 2.0f);
}

TEST(LookAlikeTest, OpenGlWindowDrawsEveryScreenAlikeWithHiddenPixelsCut)
{
    expectEveryScreenAlikeInAWindow("opengl", kWidth, kHeight, 1.0f);
}

TEST(LookAlikeTest, OpenGlWindowDrawsTheSharpPackAlikeWithHiddenPixelsCut)
{
    // 1.5 pixels a unit picks the pack drawn at two texels a unit; at 2 a unit (a 1440p screen)
    // the sharp pack's pictures show one texel a pixel, as the level backgrounds are sampled.
    expectEveryScreenAlikeInAWindow("opengl-sharp", 1920, 1080, 2.0f);
    expectEveryScreenAlikeInAWindow("opengl-1440p", 2560, 1440, 2.0f);
}

}  // namespace

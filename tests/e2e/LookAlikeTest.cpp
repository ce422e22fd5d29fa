// Every screen looks the same drawn by SDL's software renderer (screenshots, machines without
// OpenGL) whether or not the renderer leaves out hidden pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameSession.h"
#include "LookAlike.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "screens/Backdrop.h"
#include "screens/MainMenuBackground.h"
#include "support/TempDirectory.h"

namespace {

using lookalike::kHeight;
using lookalike::kWidth;
using lookalike::Picture;

engine::Scene* runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

// `scene` drawn by the software renderer at the view's frame size, as R, G, B bytes.
std::vector<std::uint8_t> drawAtFrameSize(engine::Scene* scene)
{
    const engine::View& view = *engine::Director::getInstance()->getView();
    const int width = static_cast<int>(view.getFrameSize().width);
    const int height = static_cast<int>(view.getFrameSize().height);
    std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(width, height);
    engine::SceneDrawer drawer(canvas->getRenderer());
    drawer.fitToView(view);
    drawer.drawScene(scene);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = canvas->readPixel(x, y);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    return rgb;
}

// The main menu's three background pictures stacked as sprites, each drawn on its own.
engine::Scene* stackedMainMenuBackground(const engine::Vec2& centre)
{
    engine::Scene* scene = engine::Scene::create();
    const std::vector<std::string>& frames = MainMenuBackground::layerFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine::Node* layer = i == MainMenuBackground::kMiddleLayer
                                  ? static_cast<engine::Node*>(engine::Sprite::createWithSpriteFrameName(frames[i]))
                                  : Backdrop::createWithSpriteFrameName(frames[i]);
        layer->setPosition(centre);
        scene->addChild(layer, static_cast<int>(i));
    }
    return scene;
}

// Channels of `flattened` against `stacked`: SDL's software blending rounds every blend down,
// by up to 3 levels with the tint applied, so the pictures drawn one by one come out darker.
struct Difference {
    int darker = 0;
    int brighter = 0;
};
Difference compare(const std::vector<std::uint8_t>& stacked, const std::vector<std::uint8_t>& flattened)
{
    Difference d;
    if (stacked.size() != flattened.size()) {
        return {255, 255};
    }
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        const int delta = flattened[i] - stacked[i];
        d.darker = std::max(d.darker, -delta);
        d.brighter = std::max(d.brighter, delta);
    }
    return d;
}

TEST(LookAlikeTest, SoftwareRendererDrawsEveryScreenAlikeWithHiddenPixelsCut)
{
    TempDirectory data;
    GameSession game(data.path() + "/");
    game.host().step(2);
    lookalike::expectEveryScreenAlike("software", [](bool cutting) {
        std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(kWidth, kHeight);
        engine::SceneDrawer drawer(canvas->getRenderer());
        drawer.fitToView(*engine::Director::getInstance()->getView());
        canvas->getRenderer().setCuttingHiddenPixels(cutting);
        drawer.drawScene(runningScene());
        Picture picture(static_cast<std::size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color4B c = canvas->readPixel(x, y);
                picture[static_cast<std::size_t>(y) * kWidth + x] =
                    0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
            }
        }
        return picture;
    });
}

}  // namespace

namespace {

// The flattened background draws as the three pictures stacked: at one pixel a unit, with the
// sharp pack, in a 4:3 window where the scenery continues above and below (without the door),
// and after a window change of pixel density has reloaded the sheet under it.
TEST(LookAlikeTest, TheMainMenuBackgroundFlattenedLooksLikeItsPicturesStacked)
{
    const struct {
        engine::Size frame;
        engine::Size resizedTo;
    } cases[] = {
        {{1280, 720}, {}},
        {{2560, 1440}, {}},
        {{1024, 768}, {}},
        {{1280, 720}, {2560, 1440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " resized to " << c.resizedTo.width
                                        << "x" << c.resizedTo.height);
        TempDirectory data;
        GameSession game(data.path() + "/", 1, c.frame);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("welcomelayer.plist"));
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2,
                                                                                director->getVisibleSize().height / 2};
        engine::Scene* flattened = engine::Scene::create();
        auto* background = MainMenuBackground::create(centre);
        flattened->addChild(background);
        ASSERT_TRUE(background->isFlattened());
        director->replaceScene(flattened);
        game.host().step(1);
        if (c.resizedTo.width > 0) {
            game.host().setFrameSize(c.resizedTo);
        }
        const float density = engine::TextureCache::getInstance()->getContentScale();
        EXPECT_EQ(density, std::max(c.frame.width, c.resizedTo.width) >= 2560 ? 2.0f : 1.0f);
        const std::vector<std::uint8_t> stacked = drawAtFrameSize(stackedMainMenuBackground(centre));
        const std::vector<std::uint8_t> drawn = drawAtFrameSize(flattened);
        const Difference d = compare(stacked, drawn);
        // Two pictures blended over the back one, each rounded down by the software renderer.
        EXPECT_LE(d.darker, 2) << "at content scale " << density;
        EXPECT_LE(d.brighter, 2 * 3 + 1) << "at content scale " << density;
    }
}

}  // namespace

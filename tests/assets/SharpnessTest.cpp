// In a 2560 x 1440 window a ball and a label drawn from the sharp pack at two pixels per design
// unit carry visibly more detail across their edges than the plain pack scaled up.

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kFrameWidth = 2560;
constexpr int kFrameHeight = 1440;

// Mean squared gradient of the luminance (dx² + dy²) over a rectangle of frame pixels (y from the
// top). A picture scaled up keeps its total variation but spreads each edge over more pixels,
// so the squared gradient falls: the energy measures how crisp the edges are.
double meanGradient(const engine::SoftwareCanvas& canvas, int left, int top, int width, int height)
{
    const auto luminance = [&](int x, int y) {
        const engine::Color4B c = canvas.readPixel(x, y);
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    };
    double sum = 0.0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const double dx = luminance(x + 1, y) - luminance(x, y);
            const double dy = luminance(x, y + 1) - luminance(x, y);
            sum += dx * dx + dy * dy;
        }
    }
    return sum / (static_cast<double>(width) * height);
}

struct Measure {
    double ball = 0.0;
    double label = 0.0;
};

class SharpnessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pictures are scaled smoothly, as the desktop window draws them.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setAssetRoot(GLINTRAIL_PLAIN_ASSET_ROOT);
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance().setAssetRoot("");
        engine::AutoreleasePool::getInstance().drain();
    }

    // A ball (design units 500..560 across, centre 530, 360) and a label, drawn at 2560 x 1440
    // from the pack of `contentScale`, with the label rasterised as the view's scale `textScale`
    // asks.
    static Measure draw(float contentScale, bool sharpText)
    {
        engine::HeadlessHost::Options options;
        options.logToStderr = false;
        // Text made in a 1280 x 720 frame is rasterised at one pixel a unit, as before the re-fit.
        options.frameSize = sharpText ? engine::Size{kFrameWidth, kFrameHeight} : engine::Size{1280, 720};
        engine::HeadlessHost host(options);
        engine::Director* director = engine::Director::getInstance();
        host.getView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXPAND);
        director->setContentScaleFactor(contentScale);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("balls.plist");

        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName("balltype/51.png");
        EXPECT_NE(ball, nullptr);
        if (!ball) {
            return {};
        }
        EXPECT_EQ(ball->getTexture()->getContentScale(), contentScale);
        ball->setPosition(530, 360);
        scene->addChild(ball);
        engine::Label* label = engine::Label::createWithTTF("Glintrail 123", "fonts/HelveticaNeue.ttf", 28);
        label->setPosition(840, 360);
        scene->addChild(label);
        director->runWithScene(scene);
        host.getView()->setFrameSize({kFrameWidth, kFrameHeight});

        std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(kFrameWidth, kFrameHeight);
        engine::SceneDrawer drawer(canvas->getRenderer());
        drawer.fitToView(*host.getView());
        host.setRenderer(&drawer);
        host.step();
        host.setRenderer(nullptr);
        // Frame pixels are design units times two, y flipped.
        const engine::Size ballSize = ball->getContentSize();
        const engine::Size labelSize = label->getContentSize();
        Measure measure;
        measure.ball = meanGradient(*canvas, static_cast<int>((530 - ballSize.width / 2) * 2),
                                    static_cast<int>((720 - 360 - ballSize.height / 2) * 2),
                                    static_cast<int>(ballSize.width * 2), static_cast<int>(ballSize.height * 2));
        measure.label = meanGradient(*canvas, static_cast<int>((840 - labelSize.width / 2) * 2),
                                     static_cast<int>((720 - 360 - labelSize.height / 2) * 2),
                                     static_cast<int>(labelSize.width * 2), static_cast<int>(labelSize.height * 2));
        return measure;
    }
};

TEST_F(SharpnessTest, TheSharpPackAndTextAtThePixelScaleBeatThePlainOnesScaledUp)
{
    const Measure plain = draw(1.0f, false);
    const Measure sharp = draw(2.0f, true);
    // Scaling up by two spreads every edge over two pixels: about half the energy.
    EXPECT_GT(sharp.ball, plain.ball * 1.3) << "ball: plain " << plain.ball << ", sharp " << sharp.ball;
    EXPECT_GT(sharp.label, plain.label * 1.3) << "label: plain " << plain.label << ", sharp " << sharp.label;
    std::printf("gradient energy at 2560x1440: ball %.2f -> %.2f, label %.2f -> %.2f\n", plain.ball, sharp.ball,
                plain.label, sharp.label);
}

}  // namespace

/*
 * Drives the director by hand through a one-second fade and reads the middle pixel of a software
 * canvas on the way. The old scene has only red and the new one only blue, so the two channels
 * tell which scene is showing and how dark it is.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/LayerColor.h"

namespace {

engine::Scene* filled(engine::Color4B colour)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(colour));
    return scene;
}

// The old scene darkens to black over the first half, the new one comes up from black.
TEST(FadeDrawing, OldSceneFadesToBlackThenTheNewOneFadesIn)
{
    engine::Director* director = engine::Director::getInstance();
    director->setWinSize({64, 64});
    std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(64, 64);
    engine::SceneDrawer drawer(canvas->getRenderer());
    canvas->getRenderer().setViewTransform(engine::Renderer::makeViewTransform({64, 64}, {64, 64}, 1.0f));
    director->setRenderer(&drawer);
    director->runWithScene(filled({200, 0, 0, 255}));
    director->mainLoop(1.0f / 60.0f);
    EXPECT_COLOR_NEAR(canvas->readPixel(32, 32), engine::Color4B(200, 0, 0, 255));

    director->replaceScene(engine::TransitionFade::create(1.0f, filled({0, 0, 200, 255})));
    director->mainLoop(1.0f / 60.0f);
    float now = 0.0f;
    auto pixelAt = [&](float seconds) {
        // Time carries on from the previous call, so the requested seconds must rise from one call
        // to the next; an earlier time would just read the current pixel.
        for (; now < seconds; now += 1.0f / 60.0f) {
            director->mainLoop(1.0f / 60.0f);
        }
        return canvas->readPixel(32, 32);
    };
    const engine::Color4B quarter = pixelAt(0.25f);
    // A quarter of the way through, the old scene is half dark: 200 falls to about 100, and the
    // bounds leave room for a few frames either way. The blue at 0.75 mirrors this.
    EXPECT_GT(quarter.r, 70);
    EXPECT_LT(quarter.r, 130);
    EXPECT_EQ(quarter.b, 0);
    const engine::Color4B half = pixelAt(0.5f);
    EXPECT_LT(half.r + half.b, 20);
    const engine::Color4B threeQuarters = pixelAt(0.75f);
    EXPECT_EQ(threeQuarters.r, 0);
    EXPECT_GT(threeQuarters.b, 70);
    EXPECT_LT(threeQuarters.b, 130);
    EXPECT_COLOR_NEAR(pixelAt(1.2f), engine::Color4B(0, 0, 200, 255));

    director->purge();
    // The director outlives this test but the drawer and canvas are locals, so it must not keep a
    // pointer to them.
    director->setRenderer(nullptr);
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace

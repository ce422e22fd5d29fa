// Every screen looks the same drawn by SDL's software renderer (screenshots, machines without
// OpenGL) whether or not the renderer leaves out hidden pixels.

#include <gtest/gtest.h>

#include <memory>

#include "GameSession.h"
#include "LookAlike.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "screens/MainMenuBackground.h"
#include "screentour/ScreenTour.h"
#include "support/TempDirectory.h"

namespace {

using lookalike::kHeight;
using lookalike::kWidth;
using lookalike::Picture;

Picture drawInSoftware(engine::Scene* screen, bool cutting)
{
    std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(kWidth, kHeight);
    engine::SceneDrawer drawer(canvas->getRenderer());
    drawer.fitToView(*engine::Director::getInstance()->getView());
    canvas->getRenderer().setCuttingHiddenPixels(cutting);
    drawer.drawScene(screen);
    Picture picture(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color4B c = canvas->readPixel(x, y);
            picture[static_cast<std::size_t>(y) * kWidth + x] =
                0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
        }
    }
    return picture;
}

TEST(LookAlikeTest, SoftwareRendererDrawsEveryScreenAlikeWithHiddenPixelsCut)
{
    TempDirectory data;
    GameSession game(data.path() + "/");
    game.host().step(2);
    lookalike::expectEveryScreenAlike("software", drawInSoftware);
}

// The tour's level is the level a player gets: the same chain dealt, rolled as far, with the
// launcher, the HUD and the panel loaded as after the loading screen, pixel for pixel as the game
// draws it when started on that level with the same seed.
TEST(LookAlikeTest, TheToursLevelLooksAsTheGameStartedOnThatLevelDrawsIt)
{
    const std::string stop = "level-fog";
    Picture own;
    {
        TempDirectory data;
        GameLaunchSettings settings;
        settings.seed = screentour::kLevelSeed;
        settings.startLevel = screentour::levelOf(stop);
        GameSession game(data.path() + "/", settings);
        game.host().step(screentour::kSettleFrames);
        own = drawInSoftware(engine::Director::getInstance()->getRunningScene(), true);
    }
    TempDirectory data;
    GameSession game(data.path() + "/");
    ASSERT_TRUE(screentour::passLoadingScreen());
    ASSERT_TRUE(screentour::show(stop));
    const Picture toured = drawInSoftware(engine::Director::getInstance()->getRunningScene(), true);
    ASSERT_EQ(own.size(), toured.size());
    long differ = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        differ += own[i] != toured[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0) << "of " << own.size() << " pixels";
}

}  // namespace

namespace {

// The densities of the pictures a node and what it holds draw.
void collectDensities(const engine::Node* node, std::vector<float>& into)
{
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
        into.push_back(sprite->getTexture()->getContentScale());
    }
    for (const auto& child : node->getChildren()) {
        collectDensities(child.get(), into);
    }
}

// How the flattened pictures look is checked in an OpenGL window, where blending rounds as it
// should; here, that a window change of pixel density, which reloads the sheet at the other
// density, makes them again from it.
TEST(LookAlikeTest, TheMainMenuBackgroundFlattensAgainWhenTheWindowChangesPixelDensity)
{
    TempDirectory data;
    GameSession game(data.path() + "/");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("welcomelayer.plist"));
    engine::Scene* scene = engine::Scene::create();
    auto* background = MainMenuBackground::create({640, 360});
    scene->addChild(background);
    ASSERT_TRUE(background->isFlattened());
    engine::Director::getInstance()->replaceScene(scene);
    game.host().step(1);
    for (const float density : {2.0f, 1.0f}) {
        SCOPED_TRACE(density);
        game.host().setFrameSize(density == 2.0f ? engine::Size{2560, 1440} : engine::Size{1280, 720});
        ASSERT_EQ(engine::TextureCache::getInstance()->getContentScale(), density);
        std::vector<float> densities;
        collectDensities(background, densities);
        ASSERT_FALSE(densities.empty());
        for (const float drawn : densities) {
            EXPECT_EQ(drawn, density);
        }
    }
}

}  // namespace

// Every screen looks the same drawn by SDL's software renderer (screenshots, machines without
// OpenGL) whether or not the renderer leaves out hidden pixels.

#include <gtest/gtest.h>

#include <memory>

#include "GameSession.h"
#include "LookAlike.h"
#include "engine/director/Director.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "support/TempDirectory.h"

namespace {

using lookalike::kHeight;
using lookalike::kWidth;
using lookalike::Picture;

engine::Scene* runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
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

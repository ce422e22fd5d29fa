// Walks a new player through every screen and overlay by taps and keys and saves a picture of
// each once it has settled: into $GLINTRAIL_SCREENSHOT_DIR when set (scripts/screenshots.sh),
// else into a temporary directory, at the frame size $GLINTRAIL_SCREENSHOT_SIZE ("WxH") when set.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameSession.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/ControlsLayer.h"
#include "screens/LayerLoading.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"
#include "screens/ThemeItem.h"
#include "support/TempDirectory.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// SetUp() settles the directory and frame size before the test body starts its session, since the
// session takes its size when it is made.
class ScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* wanted = std::getenv("GLINTRAIL_SCREENSHOT_DIR");
        directory = wanted ? wanted : pictures.path();
        std::filesystem::create_directories(directory);
        // An empty value counts as unset and keeps the default frame.
        if (const char* size = std::getenv("GLINTRAIL_SCREENSHOT_SIZE"); size && *size) {
            int width = 0;
            int height = 0;
            // Both numbers are needed: "1920x1080" converts two, "1920" only one. A fatal failure
            // here keeps the test body from running.
            ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2) << size;
            frame = {static_cast<float>(width), static_cast<float>(height)};
        }
    }
    // The picture is written first, because the size and colour checks read the file back from
    // disk. A failed save ends only this call, and the walk goes on to the next screen.
    void shoot(GameSession& game, const std::string& name)
    {
        const std::string path = directory + "/" + name + ".png";
        ASSERT_TRUE(game.screenshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path << " looks empty";
        // At 1280x720 the limit of one percent is reached at 9216 black pixels out of 921600.
        EXPECT_LT(blackShare(path), 0.01) << path << " shows black where its art should be";
    }
    // The share of a picture's pixels that are black: art that ends too soon leaves them.
    static double blackShare(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            // A picture that cannot be loaded counts as all black, so the caller's check fails.
            return 1.0;
        }
        // Fixes the byte order as red, green, blue, alpha on any machine, which the indexing below
        // relies on. The conversion makes a new surface, so the loaded one can be freed at once.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::size_t black = 0;
        const auto* pixels = static_cast<const unsigned char*>(picture->pixels);
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                // Rows are stepped by the pitch, in bytes, because a surface may pad its rows
                // beyond four bytes a pixel.
                const unsigned char* pixel = pixels + y * picture->pitch + x * 4;
                // Near black counts too: (3, 3, 3) adds one, (4, 0, 0) adds nothing.
                black += pixel[0] < 4 && pixel[1] < 4 && pixel[2] < 4;
            }
        }
        const double share = static_cast<double>(black) / (picture->w * picture->h);
        SDL_FreeSurface(picture);
        return share;
    }
    // The `index`th button of the first menu with `count` buttons under `root`.
    static engine::MenuItem* menuButton(engine::Node* root, std::size_t count, std::size_t index)
    {
        if (auto* menu = dynamic_cast<engine::Menu*>(root); menu && menu->getChildrenCount() == count) {
            return static_cast<engine::MenuItem*>(menu->getChildren()[index].get());
        }
        for (const auto& child : root->getChildren()) {
            if (engine::MenuItem* found = menuButton(child.get(), count, index)) {
                return found;
            }
        }
        return nullptr;
    }

    TempDirectory data;
    TempDirectory pictures;
    std::string directory;
    engine::Size frame{1280, 720};
};

TEST_F(ScreenshotsTest, EveryScreenAndOverlay)
{
    GameSession game(data.path() + "/", 1, frame);
    game.host().step(10);
    ASSERT_NE(scenesearch::find<LayerLoading>(), nullptr);
    shoot(game, "01-loading");

    ASSERT_TRUE(game.waitFor<LayerWelcome>());
    game.host().runFor(1.0f);
    shoot(game, "02-main-menu");
    auto* menu = scenesearch::find<LayerWelcome>();
    game.host().tap(menu->getVisibleCenter() + engine::Vec2{205, -150});
    ASSERT_NE(scenesearch::find<ShopLayer>(), nullptr);
    shoot(game, "03-shop-over-menu");
    game.host().pressKey(Key::KEY_BACK);
    ASSERT_EQ(scenesearch::find<ShopLayer>(), nullptr);

    game.host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(game.waitFor<LayerThemeSelect>());
    shoot(game, "04-theme-select-unlocked");
    game.host().pressKey(Key::KEY_RIGHT_ARROW);
    game.host().runFor(1.0f);
    shoot(game, "05-theme-select-locked");
    game.host().pressKey(Key::KEY_LEFT_ARROW);
    game.host().runFor(1.0f);
    game.host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(game.waitFor<LevelSelectLayer>());
    shoot(game, "06-level-select");

    auto* cards = scenesearch::find<LevelSelectLayer>()->getCardsLayer();
    game.tap(scenesearch::find<engine::MenuItem>(cards));
    ASSERT_TRUE(game.waitFor<GameLayer>());
    game.host().runFor(4.0f);
    shoot(game, "07-game");

    game.host().pressKey(Key::KEY_BACK);
    game.host().runFor(0.7f);
    auto* board = scenesearch::find<GameLayer>();
    ASSERT_NE(board->getPauseOverlay(), nullptr);
    shoot(game, "08-pause");
    game.host().pressKey(Key::KEY_BACK_TAB);  // the overlay's last button: Controls
    game.host().pressKey(Key::KEY_ENTER);
    ASSERT_NE(scenesearch::find<ControlsLayer>(), nullptr);
    shoot(game, "08b-controls");
    game.host().pressKey(Key::KEY_BACK);
    ASSERT_EQ(scenesearch::find<ControlsLayer>(), nullptr);
    game.tap(menuButton(board->getPauseOverlay(), 4, 3));
    ASSERT_NE(scenesearch::find<ShopLayer>(), nullptr);
    shoot(game, "09-shop-over-board");
    game.host().pressKey(Key::KEY_BACK);
    game.host().pressKey(Key::KEY_BACK);
    ASSERT_NE(LevelManager::sharedLevelManager()->gameState, kGameStatePaused);

    // Nobody fires: the chain reaches the hole.
    ASSERT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10));
    ASSERT_FALSE(scenesearch::find<NextLevelLayer>()->isWin());
    game.host().runFor(1.0f);
    shoot(game, "10-result-loss");

    game.host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(game.waitFor<GameLayer>());
    {
        AutoPlayer bot;
        ASSERT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10));
    }
    ASSERT_TRUE(scenesearch::find<NextLevelLayer>()->isWin());
    game.host().runFor(1.0f);
    shoot(game, "11-result-win");
}

}  // namespace

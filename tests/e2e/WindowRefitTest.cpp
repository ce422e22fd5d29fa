// The desktop game in a real window on a virtual display of its own: the window is resized and
// made fullscreen on the main menu and in the middle of a level, and a control is then pressed
// where it now is. Skips when Xvfb cannot be started.

#include <SDL.h>

#include <functional>

#include "RealWindowGame.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"

// Mesa's compiled shaders and SDL's D-Bus connection hold memory for the life of the process,
// allocated from code whose stacks cannot be told apart; the headless tests check for leaks.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

class WindowRefitTest : public RealWindowGame {
protected:
    WindowRefitTest() : RealWindowGame("1920x1080x24") {}
    void SetUp() override { startGame(); }

    // Until the window's drawing area has the size and the view has re-fitted to it.
    bool reachesSize(int width, int height)
    {
        return stepUntil([&] {
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(host->getSdlRenderer(), &w, &h);
            const engine::Size frame = engine::Director::getInstance()->getView()->getFrameSize();
            return w == width && h == height && frame == engine::Size(static_cast<float>(w), static_cast<float>(h));
        });
    }
    void pushKey(SDL_Keycode key)
    {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.windowID = SDL_GetWindowID(host->getWindow());
            SDL_PushEvent(&event);
        }
        host->step();
        host->step();
    }
    // A left click on the centre of `node`, in window coordinates, as the mouse sends it.
    void click(const engine::Node* node)
    {
        const SDL_Point at = windowPoint(scenesearch::centreOf(node));
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
            event.button.windowID = SDL_GetWindowID(host->getWindow());
            SDL_PushEvent(&event);
            host->step();
        }
    }
    // The menu item under `root` whose centre is nearest to `point`.
    static engine::MenuItem* itemNear(engine::Node* root, const engine::Vec2& point)
    {
        engine::MenuItem* best = nullptr;
        float bestDistance = 0.0f;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
                const float distance = scenesearch::centreOf(item).distance(point);
                if (!best || distance < bestDistance) {
                    best = item;
                    bestDistance = distance;
                }
            }
            for (const auto& child : node->getChildren()) {
                walk(child.get());
            }
        };
        walk(root);
        return best;
    }
    static bool insideVisibleArea(const engine::Node* node)
    {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size size = director->getVisibleSize();
        const engine::Vec2 at = scenesearch::centreOf(node);
        return at.x > origin.x && at.y > origin.y && at.x < origin.x + size.width && at.y < origin.y + size.height;
    }
};

TEST_F(WindowRefitTest, ResizedAndFullscreenOnTheMainMenuAndMidLevelTheControlsWorkWhereTheyAre)
{
    ASSERT_TRUE(showing<LayerWelcome>());

    // The main menu: a squarer window, then fullscreen by F11, then Play where it is now.
    SDL_SetWindowSize(host->getWindow(), 1000, 750);
    ASSERT_TRUE(reachesSize(1000, 750));
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), (engine::Size{1280, 960}));
    pushKey(SDLK_F11);
    ASSERT_TRUE(reachesSize(kScreenWidth, kScreenHeight));
    EXPECT_TRUE(host->isFullscreen());
    EXPECT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 2.0f) << "the sharp pack at 1.5 pixels a unit";
    auto* menu = scenesearch::find<LayerWelcome>();
    ASSERT_NE(menu, nullptr);
    engine::MenuItem* play = itemNear(menu, menu->getVisibleCenter() + engine::Vec2{15, -65});
    ASSERT_NE(play, nullptr);
    click(play);
    ASSERT_TRUE(showing<LayerThemeSelect>()) << "Play pressed at its place in the fullscreen window";

    // Back to a window, into the first level.
    pushKey(SDLK_F11);
    ASSERT_FALSE(host->isFullscreen());
    pushKey(SDLK_RETURN);
    ASSERT_TRUE(showing<LevelSelectLayer>());
    pushKey(SDLK_RETURN);
    ASSERT_TRUE(showing<GameLayer>());
    GameLayer* board = scenesearch::find<GameLayer>();
    LevelManager* manager = LevelManager::sharedLevelManager();
    ASSERT_TRUE(stepUntil([&] { return manager->gameState == kGameStatePlaying; }));

    // Mid-level: wide, then fullscreen; the level plays on and the pause button works where it is.
    SDL_SetWindowSize(host->getWindow(), 1600, 720);
    ASSERT_TRUE(reachesSize(1600, 720));
    EXPECT_EQ(scenesearch::find<GameLayer>(), board) << "laid out again, not rebuilt";
    EXPECT_TRUE(insideVisibleArea(board->getPauseMenu()->getChildren().front().get()));
    EXPECT_EQ(manager->gameState, kGameStatePlaying);
    pushKey(SDLK_F11);
    ASSERT_TRUE(reachesSize(kScreenWidth, kScreenHeight));
    EXPECT_EQ(manager->gameState, kGameStatePlaying);
    EXPECT_TRUE(insideVisibleArea(board->getPauseMenu()->getChildren().front().get()));
    click(board->getPauseMenu()->getChildren().front().get());
    ASSERT_TRUE(stepUntil([&] { return manager->gameState == kGameStatePaused; }));
    ASSERT_NE(board->getPauseOverlay(), nullptr);
    pushKey(SDLK_F11);
    ASSERT_FALSE(host->isFullscreen());
    host->step();
    EXPECT_EQ(manager->gameState, kGameStatePaused) << "a paused level stays paused through the toggle";
}

}  // namespace

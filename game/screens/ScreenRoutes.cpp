#include "screens/ScreenRoutes.h"

#include <string>

#include "gameplay/scene/BoardScreens.h"
#include "screens/Backdrop.h"
#include "screens/Demonstration.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/Navigation.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"

namespace {

class Routes final : public Navigation {
public:
    engine::Scene* mainMenu() override { return LayerWelcome::scene(); }
    engine::Node* mainMenuLayer() override { return LayerWelcome::create(); }
    engine::Scene* themeSelect() override { return LayerThemeSelect::scene(); }
    engine::Scene* levelSelect() override { return LevelSelectLayer::scene(); }
    engine::Scene* board() override { return gamescene::createScene(); }
};

class GameScreens final : public BoardScreens {
public:
    engine::Node* createPauseOverlay() override { return PauseLayer::create(); }
    engine::Node* createShop() override { return ShopLayer::create(); }
    engine::Scene* createResultScene(bool won) override
    {
        return demonstration::isRunning() ? demonstration::finish() : NextLevelLayer::scene(won);
    }
    // A board's picture carries the track into its margin: a mirrored copy would show a second
    // track, so past the picture the filler is plain.
    engine::Node* createBackdrop(const std::string& file) override { return Backdrop::createWithFile(file, 0); }
};

}  // namespace

namespace screenroutes {

void install()
{
    static Routes routes;
    static GameScreens screens;
    Navigation::set(&routes);
    BoardScreens::set(&screens);
}

}  // namespace screenroutes

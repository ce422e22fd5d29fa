#include "screens/ScreenRoutes.h"

#include <string>
#include <vector>

#include "Promotion/ORVBridge.h"
#include "gameplay/scene/BoardScreens.h"
#include "screens/Backdrop.h"
#include "screens/Demonstration.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/MoreGamesLayer.h"
#include "screens/Navigation.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ScreenKit.h"
#include "screens/ShopLayer.h"

namespace {

class Routes final : public Navigation {
public:
    engine::Scene* mainMenu() override { return LayerWelcome::scene(); }
    engine::Node* mainMenuLayer() override { return LayerWelcome::create(); }
    engine::Scene* themeSelect() override { return LayerThemeSelect::scene(); }
    engine::Scene* levelSelect() override { return LevelSelectLayer::scene(); }
    engine::Scene* board() override { return gamescene::createScene(); }
    engine::Node* moreGames(const std::vector<orvgames::PromotedGame>& games) override
    {
        return MoreGamesLayer::create(games);
    }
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
    // The games the promotion service lists show in the game's own list, on every host.
    orvgames::ORVBridge::setGameListView([](const std::vector<orvgames::PromotedGame>& games) {
        engine::Node* screen = screenkit::runningScreen();
        if (engine::Node* list = screen ? Navigation::to().moreGames(games) : nullptr) {
            screen->addChild(list, MoreGamesLayer::kZOrder);
        }
    });
}

}  // namespace screenroutes

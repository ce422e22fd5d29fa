#include "screentour/ScreenTour.h"

#include <functional>
#include <utility>

#include "Data/ORVIAPHelper.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameShape.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"
#include "platform/desktop/calls/DesktopPlatformCalls.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"

namespace screentour {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A chain nobody shoots at reaches the hole in well under ten minutes.
constexpr int kMaxFramesToDanger = 60 * 60 * 10;
// The danger mask grows in over two seconds.
constexpr int kDangerGrowFrames = 150;

// The loading screen shows for a second and fades for another.
constexpr int kMaxLoadingFrames = 60 * 10;

constexpr int kFogLevel = 1;
constexpr int kRainLevel = 10;
constexpr int kDangerLevel = 3;
constexpr int kLastLevel = 100;

template <typename T>
T* findNode(engine::Node* node)
{
    if (!node) {
        return nullptr;
    }
    if (auto* match = dynamic_cast<T*>(node)) {
        return match;
    }
    for (const auto& child : node->getChildren()) {
        if (T* found = findNode<T>(child.get())) {
            return found;
        }
    }
    return nullptr;
}

bool runScene(engine::Scene* scene)
{
    if (!scene) {
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    runUndrawn(kSettleFrames);
    // A screen that handed over to another scene while settling is no longer the running one, so
    // the stop counts as failed.
    return engine::Director::getInstance()->getRunningScene() == scene;
}

bool playLevel(int level)
{
    engine::setRandomSeed(kLevelSeed);
    gamescene::setCurrentLevel(level);
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = shape::themeOfLevel(level);
    return runScene(gamescene::createScene());
}

bool showDanger()
{
    if (!playLevel(kDangerLevel)) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kMaxFramesToDanger; ++frame) {
        LevelManager* manager = LevelManager::sharedLevelManager();
        if (manager->dangerMask) {
            runUndrawn(kDangerGrowFrames);
            // The game goes on during the 150 frames in which the mask grows and may end there;
            // the stop holds only while play continues.
            return manager->gameState == kGameStatePlaying;
        }
        director->mainLoop(kFrameSeconds);
    }
    return false;
}

bool showShopOverBoard()
{
    if (!playLevel(kFogLevel)) {
        return false;
    }
    GameLayer* game = findNode<GameLayer>(engine::Director::getInstance()->getRunningScene());
    if (!game) {
        return false;
    }
    gamescene::openShopFromBoard(game);
    runUndrawn(kSettleFrames / 4);
    return true;
}

struct Stop {
    std::string name;
    int level = 0;
    std::function<bool()> build;
};

const std::vector<Stop>& stops()
{
    static const std::vector<Stop> all = {
        {"main-menu", 0, [] { return runScene(LayerWelcome::scene()); }},
        {"theme-select", 0, [] { return runScene(LayerThemeSelect::scene()); }},
        {"level-select", 0,
         [] {
             orvgames::ORVIAPHelper::getInstance()->_currentTheme = 1;
             return runScene(LevelSelectLayer::scene());
         }},
        {"level-fog", kFogLevel, [] { return playLevel(kFogLevel); }},
        {"level-rain", kRainLevel, [] { return playLevel(kRainLevel); }},
        {"level-danger", kDangerLevel, showDanger},
        {"level-100", kLastLevel, [] { return playLevel(kLastLevel); }},
        {"shop-over-board", kFogLevel, showShopOverBoard},
    };
    return all;
}

}  // namespace

void prepareFiles(const std::string& dataDirectory)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(GLINTRAIL_DEFAULT_ASSET_ROOT);
    files.setWritablePath(dataDirectory);
    engine::UserDefault::setStorePath(dataDirectory + "UserDefault.db");
    glintrail::desktop::DesktopCallsSettings calls;
    calls.writableDirectory = dataDirectory;
    glintrail::desktop::installDesktopPlatformCalls(calls);
    powerups::handStocksToInventory();
}

const std::vector<std::string>& stopNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& stop : stops()) {
            list.push_back(stop.name);
        }
        return list;
    }();
    return names;
}

bool show(const std::string& name)
{
    for (const Stop& stop : stops()) {
        if (stop.name != name) {
            continue;
        }
        // An empty scene in between: a game scene that leaves takes the level manager with it,
        // and must not take the next level's.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        runUndrawn(2);
        return stop.build();
    }
    return false;
}

int levelOf(const std::string& name)
{
    for (const Stop& stop : stops()) {
        if (stop.name == name) {
            return stop.level;
        }
    }
    return 0;
}

bool passLoadingScreen()
{
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kMaxLoadingFrames; ++frame) {
        engine::Scene* running = director->getRunningScene();
        if (!dynamic_cast<engine::TransitionScene*>(running) && findNode<LayerWelcome>(running)) {
            return true;
        }
        runUndrawn(1);
    }
    return false;
}

void runUndrawn(int frames)
{
    engine::Director* director = engine::Director::getInstance();
    auto* renderer = director->getRenderer();
    director->setRenderer(nullptr);
    for (int frame = 0; frame < frames; ++frame) {
        director->mainLoop(kFrameSeconds);
    }
    // Puts back what was there before, so a call made while the renderer is already null leaves it
    // null.
    director->setRenderer(renderer);
}

}  // namespace screentour

#include "screens/GameSceneLink.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/nodes/Scene.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/BoardScreens.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/Backdrop.h"
#include "screens/Demonstration.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"

namespace {

class GameScreens : public BoardScreens {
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

namespace gamescene {

void installScreens()
{
    static GameScreens screens;
    BoardScreens::set(&screens);
}

engine::Scene* createScene()
{
    return GameLayer::scene();
}

void setCurrentLevel(int level)
{
    LevelManager::sharedLevelManager()->currentLevel = level;
    orvgames::ORVIAPHelper::getInstance()->currentLevel = level;
}

int unlockedLevel()
{
    if (const LevelManager* manager = LevelManager::existingLevelManager()) {
        return manager->levelUnlocked;
    }
    return orvgames::ORVUserDefaultManager::getInstance()->getLevelUnlocked(false);
}

void setUnlockedLevel(int level)
{
    LevelManager::sharedLevelManager()->levelUnlocked = level;
}

void replayLevel()
{
    LevelManager::sharedLevelManager()->replayLevel();
}

void openShopAbovePause(engine::Node* gameScene)
{
    if (auto* game = dynamic_cast<GameLayer*>(gameScene)) {
        game->onShopPressed(nullptr);
    }
}

void openShopFromBoard(engine::Node* gameScene)
{
    if (auto* game = dynamic_cast<GameLayer*>(gameScene)) {
        game->onSettingPressed(nullptr);
    }
}

}  // namespace gamescene

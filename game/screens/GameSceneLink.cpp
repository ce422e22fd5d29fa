#include "screens/GameSceneLink.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "gameplay/Ball.h"
#include "gameplay/GameLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Shooter.h"

namespace gamescene {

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

bool isGameScene(const engine::Node* node)
{
    return dynamic_cast<const GameLayer*>(node) != nullptr;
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

void setPanelPositions(std::function<engine::Vec2(int type)> positions)
{
    if (!positions) {
        LevelManager::functionBallPosition = nullptr;
        return;
    }
    LevelManager::functionBallPosition = [positions = std::move(positions)](BallType type) { return positions(type); };
}

Ball* loadedBall()
{
    const LevelManager* manager = LevelManager::existingLevelManager();
    return manager && manager->shooter ? manager->shooter->currentBall : nullptr;
}

void loadFunctionBall(int type)
{
    if (LevelManager* manager = LevelManager::existingLevelManager()) {
        manager->reloadShooterWith(static_cast<BallType>(type));
    }
}

}  // namespace gamescene

#include "screens/GameSceneLink.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/nodes/Scene.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"

namespace gamescene {

engine::Scene* createScene()
{
    return GameLayer::scene();
}

void setCurrentLevel(int level)
{
    // Both copies are written together so that their readers agree on the level.
    LevelManager::sharedLevelManager()->currentLevel = level;
    orvgames::ORVIAPHelper::getInstance()->currentLevel = level;
}

int unlockedLevel()
{
    // Asks for an existing manager only, so that reading the number does not depend on creating
    // one.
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
    // A null node or a scene of another type fails the cast, and the call does nothing.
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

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

void loadFunctionBall(engine::Node* gameScene, int type)
{
    Ball* ball = loadedBall();
    auto* game = dynamic_cast<GameLayer*>(gameScene);
    if (!ball || !game) {
        return;
    }
    ball->ballType = kBallTypeNone;
    ball->resetBallType(static_cast<BallType>(type));
    // A ball loaded from the stock never turns back into a colour ball.
    ball->expires = 0.0f;
    game->displayHaloBlue(ball->getPosition());
}

}  // namespace gamescene

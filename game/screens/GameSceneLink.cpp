#include "screens/GameSceneLink.h"

#include "Data/ORVIAPHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

// Stands in for the game scene until it is part of the game: an empty board that only logs the
// level it would play, and the two level-manager values kept here.
namespace gamescene {
namespace {

int levelManagerCurrentLevel = 1;
int levelManagerUnlockedLevel = 1;

}  // namespace

engine::Scene* createScene()
{
    engine::log("game scene: level %d", levelManagerCurrentLevel);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({20, 40, 60, 255}));
    return scene;
}

void setCurrentLevel(int level)
{
    levelManagerCurrentLevel = level;
    orvgames::ORVIAPHelper::getInstance()->currentLevel = level;
}

int unlockedLevel()
{
    return levelManagerUnlockedLevel;
}

void setUnlockedLevel(int level)
{
    levelManagerUnlockedLevel = level;
}

void replayLevel() {}

bool isGameScene(const engine::Node*)
{
    return false;
}

void openShopAbovePause(engine::Node*) {}
void openShopFromBoard(engine::Node*) {}

int loadedFunctionType(engine::Node*)
{
    return 0;
}

void loadFunctionBall(engine::Node*, int) {}

}  // namespace gamescene

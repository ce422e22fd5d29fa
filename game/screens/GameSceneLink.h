#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What the screens ask of the game scene and its level manager, in one place. What the game scene
// opens of the screens is in the routes (ScreenRoutes.h).
namespace gamescene {

// A new scene playing the current level.
engine::Scene* createScene();
// Sets the level to play, in the level manager and in the shared running-game values.
void setCurrentLevel(int level);
// The level manager's copy of the highest unlocked level (the stored one while there is no
// level manager).
int unlockedLevel();
void setUnlockedLevel(int level);
// Restarts the level in place.
void replayLevel();

// The shop above the pause overlay.
void openShopAbovePause(engine::Node* gameScene);
// The shop over the board, which also pauses the level.
void openShopFromBoard(engine::Node* gameScene);

}  // namespace gamescene

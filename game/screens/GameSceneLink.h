#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What the screens ask of the game scene and its level manager, and what it opens of them, in one
// place.
namespace gamescene {

// Hands the game scene the screens it opens: the pause overlay, the shop, the result scenes and
// the backdrops. The app does it at start; again is harmless.
void installScreens();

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

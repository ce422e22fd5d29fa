#pragma once

#include <functional>

#include "engine/base/Vec2.h"

class Ball;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What the screens ask of the game scene and its level manager, in one place.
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

bool isGameScene(const engine::Node* node);
// The shop above the pause overlay.
void openShopAbovePause(engine::Node* gameScene);
// The shop over the board, which also pauses the level.
void openShopFromBoard(engine::Node* gameScene);

// Where the board's function-ball panel shows the button of a type (gift boxes fly there); an
// empty function forgets it.
void setPanelPositions(std::function<engine::Vec2(int type)> positions);

// The ball loaded in the launcher, or null.
Ball* loadedBall();
// Turns the loaded ball into a function ball of `type` for good and shows the halo on it.
void loadFunctionBall(int type);

}  // namespace gamescene

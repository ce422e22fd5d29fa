#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class GameLayer;

// What the board's rules ask of the scene that shows them. The level manager decides; the scene
// carries out what it is asked: pictures, sounds and the score's readout. A level manager with no
// scene attached asks nobody, so the rules run and can be tested with no scene at all.
class BoardScene {
public:
    virtual ~BoardScene() = default;

    // The node the balls, the markers and the rules' own sprites are children of; null for none.
    virtual engine::Node* boardNode() = 0;
    // The game layer this is, for the callers around the board that read it; null for another.
    virtual GameLayer* gameLayer() = 0;

    // The level's score as the scene shows it.
    virtual int shownScore() const = 0;
    virtual void playSound(const char* path) = 0;
    virtual void addScore(int points) = 0;
    virtual void addGold(int amount) = 0;
    virtual void displayCombos(int combos) = 0;
    // The "+n0" that rises where `count` balls were cleared.
    virtual void displayClearScore(int count, const engine::Vec2& position) = 0;
    virtual void displayExplodeWave(const engine::Vec2& position) = 0;
    virtual void PlayExplosion(const engine::Vec2& position) = 0;
    virtual void displayHaloBlue(const engine::Vec2& position) = 0;
    // A bolt from the launcher, turned by `rotation` degrees.
    virtual void createLightning(const engine::Color3B& colour, float duration, float rotation) = 0;
    // The board stands still while the level is paused, and moves on when it resumes.
    virtual void setBoardPaused(bool paused) = 0;
    // The music, looped: the level's own, and the urgent one while the hole's warning is up.
    virtual void playMusic(const char* path) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // The hole's warning: a mask that grows and spins over the hole at `hole`, on the board; null
    // when there is none to show. Hiding fades the mask out; removing takes it off at once.
    virtual engine::Sprite* showDangerMask(const engine::Vec2& hole) = 0;
    virtual void hideDangerMask(engine::Sprite* mask) = 0;
    virtual void removeDangerMask(engine::Sprite* mask) = 0;
};

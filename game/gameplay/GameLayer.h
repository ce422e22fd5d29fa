#pragma once

#include "Base/ORVBaseLayer.h"

#include "engine/base/Vec2.h"

// The layer of the level being played: every ball, the launcher and the effects are its
// children. This is the part the level manager relies on: adding and removing children, the
// score and gold, and the effects that power-ups show.
class GameLayer : public orvgames::ORVBaseLayer {
public:
    static GameLayer* create();

    virtual void addScore(int points);
    virtual void addGold(int amount);
    virtual void displayCombos(int combos);
    virtual void displayExplodeWave(const engine::Vec2& position);
    virtual void PlayExplosion(const engine::Vec2& position);
    virtual void displayHaloBlue(const engine::Vec2& position);

    int score = 0;
    int gold = 0;
};

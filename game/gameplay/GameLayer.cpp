#include "gameplay/GameLayer.h"

#include "Data/ORVUserDefaultManager.h"

#include "engine/base/Log.h"

GameLayer* GameLayer::create()
{
    return engine::createWithInit<GameLayer>();
}

void GameLayer::addScore(int points)
{
    score += points;
    orvgames::ORVUserDefaultManager::getInstance()->setCurrentScore(score);
}

void GameLayer::addGold(int amount)
{
    gold += amount;
    orvgames::ORVUserDefaultManager::getInstance()->addCurrentGold(amount);
}

void GameLayer::displayCombos(int combos)
{
    engine::log("combo display %d", combos);
}

void GameLayer::displayExplodeWave(const engine::Vec2&) {}

void GameLayer::PlayExplosion(const engine::Vec2&) {}

void GameLayer::displayHaloBlue(const engine::Vec2&) {}

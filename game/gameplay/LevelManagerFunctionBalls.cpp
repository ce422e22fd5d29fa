// Power-ups: how function balls come into play and what they do.
#include "gameplay/LevelManager.h"

#include "gameplay/Ball.h"

#include "Base/ORVAudioManager.h"

#include "engine/base/Random.h"

void LevelManager::onFunctionBall(Ball*, Ball*) {}

void LevelManager::generateFunctionBall(BallType type)
{
    orvgames::ORVAudioManager::getInstance()->playSound("sound/prop.mp3");
    if (!chain || !chain->head) {
        return;
    }
    const int length = chain->GetLength();
    const int skip = static_cast<int>(engine::rand_0_1() * static_cast<float>(length - 1));
    MyNode* node = chain->first();
    for (int i = 0; i < skip && node; ++i) {
        node = node->next;
    }
    if (node) {
        node->ball->resetBallType(type);
    }
}

void LevelManager::dropFunctionBall(BallType, const engine::Vec2&)
{
    orvgames::ORVAudioManager::getInstance()->playSound("sound/dropbox.mp3");
}

#include "gameplay/Shooter.h"

#include "gameplay/Ball.h"
#include "gameplay/DLinkList.h"

Shooter* Shooter::create()
{
    return engine::createWithInit<Shooter>();
}

bool Shooter::init()
{
    if (!Sprite::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    canShoot = false;
    colorCheckOn = false;
    return true;
}

void Shooter::checkColor(DLinkList* chain)
{
    if (!chain || chain->isEmpty()) {
        colorCheckOn = false;
        return;
    }
    colorCheckOn = true;
    for (bool& present : colorPresent) {
        present = false;
    }
    for (MyNode* node = chain->first(); node; node = node->next) {
        if (isColorBallType(node->ball->ballType)) {
            colorPresent[node->ball->ballType - kBallTypeCyan] = true;
        }
    }
}

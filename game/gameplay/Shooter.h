#pragma once

#include "engine/render/Sprite.h"

class Ball;
class DLinkList;

// The launcher as the level manager drives it: placed, switched on and off, its colour offer
// restriction reset, its queue balls taken away at the end.
class Shooter : public engine::Sprite {
public:
    static Shooter* create();
    bool init() override;
    // Restricts the colours offered to those on the track; none are offered restricted while
    // the chain is empty.
    void checkColor(DLinkList* chain);

    // Queue balls; children of the game layer, not of the launcher.
    Ball* spareBall = nullptr;
    Ball* nextBall = nullptr;
    Ball* currentBall = nullptr;
    bool canShoot = false;
    bool colorCheckOn = false;
    // One flag per colour 51 ... 57: that colour is on the track.
    bool colorPresent[7] = {};
};

#pragma once

#include "gameplay/board/BoardLevel.h"

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"

class Ball;
class DLinkList;

namespace engine {
class Ref;
}

// The player's launcher: a rotating holder with a queue of three balls (rear, pivot, muzzle),
// which it turns towards a touch and fires into the level manager's flying balls. It also
// restricts the colours it offers once every ball of the level has entered, and draws the aim
// line and the lightning bolts of two power-ups.
//
// The queue balls are children of the game layer, not of the launcher; the launcher places
// them every frame. At rotation 0 the launcher aims straight down; its aim direction, counter-
// clockwise from +x in degrees, is always -rotation - 90.
class Shooter : public engine::Sprite {
public:
    static constexpr int AimLineTag = 911914;

    static Shooter* create();
    ~Shooter() override;
    void update(float dt) override;
    bool init() override;

    void shoot();
    void swapBall();
    Ball* getAllowedColorBall();
    bool isBallTypeAllowed(const Ball* ball) const;
    // Restricts the colours offered to those on the track and replaces queue balls of colours
    // that are gone; no restriction while the chain is empty.
    void checkColor(DLinkList* chain);
    void enableAim(float seconds);
    void setAimColor(engine::Sprite* line);
    void addArrowTimes(int n);
    void createLightning(const engine::Color3B& colour, float duration, float rotation);
    void enableShooterCallback();
    void shootFinishedCallback(engine::Ref* ball);
    void removeSpriteCallback(engine::Ref* node);

    // The aim direction in degrees, counter-clockwise from +x.
    float aimDirection() const { return -getRotation() - 90.0f; }
    // The rotation that aims along (dx, dy), counter-clockwise from +x; what a touch sets.
    static float rotationTowards(double dx, double dy);
    // Turns without firing (keys, controller, the pointer): the queue follows at once unless a
    // shot is under way, whose end places it.
    void turnTo(float rotation);

    // Queue balls; children of the game layer, not of the launcher.
    Ball* spareBall = nullptr;
    Ball* nextBall = nullptr;
    Ball* currentBall = nullptr;
    engine::Sprite* barrelSprite = nullptr;
    engine::Sprite* baseSprite = nullptr;
    bool canShoot = false;
    bool colorCheckOn = false;
    // One flag per colour 51 ... 57: that colour is on the track.
    bool colorPresent[7] = {};
    float aimTimeLeft = 0.0f;
    float arrowShotsLeft = 0.0f;

private:
    engine::Node* gameLayer() const;
    // The level the launcher belongs to (the one in play when it was made); null once it is gone.
    BoardLevel* level() const { return BoardLevel::of(_level); }
    // A queue ball of a colour that is gone goes to the pool; a new one takes its place.
    Ball* replaceQueueBall(Ball* old, float scale);
    void recoil();

    BoardLevel::Membership _level = BoardLevel::inPlay();
};

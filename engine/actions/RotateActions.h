/*
 * Declares turns to a goal angle and turns by an amount, each run from the angle found at the
 * start.
 */
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns to an angle (clockwise degrees) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // The goal as given; the angle reached is _start + _delta, which can differ from it by whole
    // turns.
    float _end = 0.0f;
    float _start = 0.0f;
    float _delta = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0.0f;
    float _start = 0.0f;
};

}  // namespace engine

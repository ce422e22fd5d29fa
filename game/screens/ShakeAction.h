#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

// Jitters the target around where it stood when the action started, up to `strength` units on
// each axis and growing towards the end; puts it back when the action stops.
class ShakeAction : public engine::ActionInterval {
public:
    static ShakeAction* create(float duration, float strength);
    bool init(float duration, float strengthX, float strengthY);

    ShakeAction* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    float _strengthX = 0.0f;
    float _strengthY = 0.0f;
    engine::Vec2 _startPosition;
};

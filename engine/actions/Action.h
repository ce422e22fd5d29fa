#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls startWithTarget once,
// step(dt) every frame until isDone(), then stop(). Composite actions drive their parts
// through update(t) with t the fraction of the duration, from 0 to 1.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not started.
    virtual Action* clone() const = 0;
    // The action that undoes this one, or null where there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    // Clears the target; composites check it after every part to notice being stopped.
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;  // stays set after stop(), for the manager
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0.0f;
};

// Lasts `duration` seconds. The first step after the start advances it by 0, each later one by
// the frame's dt; it is done on the step where the elapsed time reaches the duration, and that
// step always ends at t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

    // Time sums drift by a few ulps; anything this close to the end counts as the end.
    static constexpr double kTimeTolerance = 1e-6;

protected:
    bool initWithDuration(float duration);

    double _elapsed = 0.0;
    bool _firstTick = true;
};

// Done in one step: update(1) once.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    void step(float dt) override;
};

}  // namespace engine

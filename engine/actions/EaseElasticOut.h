#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Overshoots and settles like a released spring: starts exactly at 0, ends exactly at 1.
// `period` is the length of one swing as a fraction of the duration.
class EaseElasticOut : public ActionInterval {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);

    // The eased fraction for a time fraction t.
    static float ease(float t, float period);

    EaseElasticOut* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<ActionInterval> _inner;
    float _period = 0.3f;
};

}  // namespace engine

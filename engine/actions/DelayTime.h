#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Waits; mostly a spacer in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return create(_duration); }
    void update(float) override {}
};

}  // namespace engine

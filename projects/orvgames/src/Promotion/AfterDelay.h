#pragma once

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace orvgames {

// The promotion views enter after their delay when there is one.
inline engine::FiniteTimeAction* afterDelay(float delay, engine::FiniteTimeAction* action)
{
    if (delay > 0.0f) {
        return engine::Sequence::create(engine::DelayTime::create(delay), action);
    }
    return action;
}

}  // namespace orvgames

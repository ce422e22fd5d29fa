#pragma once

#include "engine/events/EventDispatcher.h"

namespace engine {

// Stands between the host and the frame: sees each frame's step and the input queued for it
// just before they are dispatched, to keep them (a recording) or to put others in their place
// (a replay). Main thread only.
class InputTape {
public:
    virtual ~InputTape() = default;
    // The step the frame runs with.
    virtual float onFrame(float dt, EventDispatcher& dispatcher) = 0;
};

}  // namespace engine

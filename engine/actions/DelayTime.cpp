/*
 * Builds waits that take up time and leave the target unchanged.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createWithInit<DelayTime>(duration);
}

}  // namespace engine

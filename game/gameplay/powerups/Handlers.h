#pragma once

#include "gameplay/powerups/PowerUpHandler.h"

namespace powerups {

// The handler of a kind; null for a type that is no power-up.
const Handler* handlerOf(int kind);

}  // namespace powerups

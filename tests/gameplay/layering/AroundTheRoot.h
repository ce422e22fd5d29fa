#pragma once

// Read by the include check, never compiled: two ways around the include root and one fair include.
#include <game/screens/ShopLayer.h>
#include "../screens/PauseLayer.h"

#include "gameplay/board/Ball.h"

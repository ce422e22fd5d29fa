#pragma once

#include "engine/base/Random.h"

// The board's own draws (the chain's colours and runs, function balls, drops, gift boxes, the
// launcher's balls), apart from the effects' and the screens' draws, so that a game is fixed by
// its level and board seed whatever else runs around it: a replay or a daily board comes out the
// same from the menus as from a direct start.
engine::Random48& boardRandom();

#pragma once

#include <string>

class LevelManager;

// Checks that every ball of the level is in exactly one place: the chain, the flying balls,
// the launcher's queue, sliding into the chain, carrying an effect, or the pool; that balls in
// play are alive children of the game layer and pooled ones are not; and that every ball of
// the game layer is accounted for (or on its way out: exploded, or fallen into the hole).
// Returns an empty text when all holds, else what is wrong. Cheap enough to call every frame.
std::string checkBallInvariants(const LevelManager& manager);

#pragma once

#include <string>

class LevelManager;

// Checks that every ball of the level is in exactly one place: the chain, the flying balls,
// the launcher's queue, sliding into the chain, carrying an effect, or the pool; that balls in
// play are alive children of the game layer and pooled ones are not; that every ball of the
// game layer is accounted for (or on its way out: exploded, or fallen into the hole); and that
// the chain's list order is its track order, each ball at least one diameter ahead of the one
// behind it (short of the hole, where the end of the track bunches them).
// Returns an empty text when all holds, else what is wrong. Cheap enough to call every frame.
std::string checkBallInvariants(const LevelManager& manager);

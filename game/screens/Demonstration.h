#pragma once

#include "gameplay/replays/Replay.h"

namespace engine {
class Scene;
}

// A game shown to the player rather than played by them: a recorded game watched again, or the
// expert bot playing a level the player has lost three times in a row. It runs on a scratch copy
// of the store, so nothing of it (score, gold, stock, unlocks) is kept, and it ends on the level
// select of its theme, when its level ends or the player leaves.
//
// Watching a recording: Escape or a tap leaves, P pauses, 1, 2 and 4 set the speed. With the
// expert: its buttons take over (the player plays on from there, still kept apart) or leave.
namespace demonstration {

inline constexpr const char* kWatchText = "Watch";
inline constexpr const char* kWatchExpertText = "Watch the expert";
inline constexpr const char* kTakeOverText = "Take over";
inline constexpr const char* kLeaveText = "Leave";
// Losses of one level in a row after which the expert is offered.
inline constexpr int kLossesBeforeExpert = 3;

// The stock, gold and board a recorded game started from, set for the next level start.
void setUpStartOf(const Replay& game);

// Both fade to the level; false (nothing starts) during another demonstration.
bool watch(const Replay& game);
bool watchExpert(const Replay& lostGame);
bool isRunning();
bool isExpertPlaying();
// What the board shows when a demonstration's level ends: the level select, the store given back.
engine::Scene* finish();

// Losses of `level` in a row, as the result screens count them in this run.
int lossesInARow(int level);
void countResult(int level, bool won);

}  // namespace demonstration

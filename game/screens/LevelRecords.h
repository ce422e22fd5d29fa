#pragma once

#include "gameplay/GameShape.h"

#include <array>

// The per-level record kept in the settings store under "level_%d", as "level-first-second".
// Both values start at 0 and nothing changes them afterwards; they are kept because stored
// data has them.
struct LevelRecord {
    int level = 0;
    int first = 0;
    int second = 0;
};

using LevelRecordTable = std::array<LevelRecord, shape::kLevelCount>;

// Writes a fresh record of every level and the flag "levelstoreflag" on the first run; reads them back
// into `table` on later runs. A record with fewer than three parts stops the reading there, and
// the entries from it on keep what they held.
void loadLevelRecords(LevelRecordTable& table);

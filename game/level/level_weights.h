#pragma once
// How often a catalogue entry goes into a level's draw.
#include <vector>

#include "game/level/level_records.h"

// The CountInRandomPool of the nearest row at or above the level (the first of equal rows); 1
// without one. 0 or less keeps the entry out of the level.
int WeightAt(const std::vector<LevelChance>& rows, int level);

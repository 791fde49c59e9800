// SavedGame.h: between the live game and a save record (the file work is the shell's).
#pragma once
#include "SaveRecord.h"

// The record of the live game as it stands; the clock is not read afresh.
SaveRecord EncodeLiveGame();
// Makes an accepted record the live game: initial board, seed, gap, then the restored state and a
// history holding it alone.
void ApplyLoadedGame(const DecodedRecord& record);

// SavedGame.h: the live game into a record, an accepted record into the live game (no bytes, no file).
#pragma once
#include "SaveRecord.h"

// The record of the live game as it stands; the clock is not read afresh.
SaveRecord EncodeLiveGame();
// Makes an accepted record the live game: initial board, seed, gap, then the restored state and a
// history holding it alone.
void ApplyLoadedGame(const DecodedRecord& record);

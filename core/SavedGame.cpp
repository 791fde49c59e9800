// SavedGame.cpp: a save record from the live game, and a loaded record applied to it.
#include "SavedGame.h"
#include "GameState.h"
#include "History.h"

SaveRecord EncodeLiveGame() {
    Snapshot position;
    TakeSnapshot(position);
    return EncodeSaveRecord(position, gameState.initialBoard, gameState.seed);
}

void ApplyLoadedGame(const DecodedRecord& record) {
    gameState.initialBoard = record.initialBoard;
    gameState.seed = record.seed;
    gameState.gapIndex = record.snapshot.gapIndex;
    RestoreSnapshot(record.snapshot);
    ResetHistory();
}

// SavedGame.cpp: a save record from the live game, and a loaded record applied to it.
#include "SavedGame.h"
#include "GameState.h"
#include "History.h"

SaveRecord EncodeLiveGame() {
    return EncodeSaveRecord(gameState.board, gameState.initialBoard, gameState.seed,
                            gameState.moveCount, gameState.elapsedSeconds, gameState.paused,
                            gameState.solved);
}

void ApplyLoadedGame(const DecodedRecord& record) {
    gameState.initialBoard = record.initialBoard;
    gameState.seed = record.seed;
    gameState.gapIndex = record.gapIndex;
    Snapshot s;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) s.values[i] = record.board[i];
    s.values[SNAPSHOT_GAP] = record.gapIndex;
    s.values[SNAPSHOT_MOVES] = static_cast<int32_t>(record.moveCount);
    s.values[SNAPSHOT_ELAPSED] = record.elapsedSeconds;
    s.values[SNAPSHOT_PAUSED] = record.paused;
    s.values[SNAPSHOT_SOLVED] = record.solved;
    RestoreSnapshot(s);
    ResetHistory();
}

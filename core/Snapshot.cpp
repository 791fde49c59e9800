// Snapshot.cpp: the one mapping between a snapshot and the live game.
#include "Snapshot.h"
#include "GameState.h"

// Copies the same six fields between the live game and a snapshot, in either direction. The deal
// and startTime are not among them, so after ApplySnapshot a running clock needs its base
// recomputed from elapsedSeconds.
void TakeSnapshot(Snapshot& out) {
    out.board = gameState.board;
    out.gapIndex = gameState.gapIndex;
    out.moveCount = gameState.moveCount;
    out.elapsedSeconds = gameState.elapsedSeconds;
    out.paused = gameState.paused;
    out.solved = gameState.solved;
}

void ApplySnapshot(const Snapshot& s) {
    gameState.board = s.board;
    gameState.moveCount = s.moveCount;
    gameState.gapIndex = s.gapIndex;
    gameState.elapsedSeconds = s.elapsedSeconds;
    gameState.paused = s.paused != 0 ? 1 : 0;
    gameState.solved = s.solved != 0 ? 1 : 0;
}

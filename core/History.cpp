// History.cpp: the 512-state undo/redo history.
#include "History.h"
#include <cstring>
#include "Clock.h"
#include "GameState.h"
#include "Shell.h"

// Undo and redo work on full snapshots in a linear array, with historyIndex marking the slot that
// matches the live game. A push records the live game in the slot after the index, while Undo and
// Redo move the index and restore that slot. ResetHistory has to come before the first push, or
// slot 0 would still be an all-zero state that Undo could reach.
History history;

void ResetHistory() {
    TakeSnapshot(history.historySlots[0]);
    history.historyCount = 1;
    history.historyIndex = 0;
    UpdateUndoRedoItems();
}

void PushHistory() {
    // Only the index decides: after undos in a full history a move still drops the redo states.
    if (history.historyIndex + 1 < HISTORY_CAPACITY) {
        // With index 2 of 6 states, a push gives count 4 and index 3, so old slots 4 and 5 are out
        // of Redo's reach.
        history.historyCount = history.historyIndex + 2;
        history.historyIndex = history.historyIndex + 1;
    } else {
        // The source and destination overlap, which memcpy does not allow.
        std::memmove(&history.historySlots[0], &history.historySlots[1],
                     sizeof(Snapshot) * (HISTORY_CAPACITY - 1));
        history.historyCount = HISTORY_CAPACITY;
        history.historyIndex = HISTORY_CAPACITY - 1;
    }
    TakeSnapshot(history.historySlots[history.historyIndex]);
    UpdateUndoRedoItems();
}

namespace {

bool UndoGrayed() { return history.historyIndex <= 0; }
bool RedoGrayed() { return history.historyIndex + 1 >= history.historyCount; }

}  // namespace

void UpdateUndoRedoItems() { SetUndoRedoItems(UndoGrayed(), RedoGrayed(), true); }

void RestoreSnapshot(const Snapshot& s) {
    ApplySnapshot(s);
    RefreshAllTiles();
    SetTilesEnabled(gameState.paused == 0);
    // StartClockTimer leaves a running timer alone, so stopping first gives the restored game a
    // full one-second period.
    StopClockTimer();
    if (gameState.paused == 0 && gameState.solved == 0) {
        // A snapshot has no startTime; without this the next tick would compute the time from the
        // old base.
        RebaseClock();
        StartClockTimer();
    }
    // Both menu changes are drawn by the one redraw at the end.
    SetPauseItemText(gameState.paused != 0, false);
    SetUndoRedoItems(UndoGrayed(), RedoGrayed(), false);
    RedrawMenuBar();
}

void Undo() {
    if (history.historyIndex > 0) {
        history.historyIndex -= 1;
        RestoreSnapshot(history.historySlots[history.historyIndex]);
    }
}

void Redo() {
    if (history.historyIndex + 1 < history.historyCount) {
        history.historyIndex += 1;
        RestoreSnapshot(history.historySlots[history.historyIndex]);
    }
}

// History.h: undo and redo over snapshots of the live game.
#pragma once
#include <cstdint>
#include "Snapshot.h"

constexpr int32_t HISTORY_CAPACITY = 512;

struct History {
    Snapshot historySlots[HISTORY_CAPACITY];  // slot 0: the oldest state still kept
    int32_t historyCount;                      // valid slots
    int32_t historyIndex;                      // slot the live game shows
};

extern History history;

// The history holds the live state alone.
void ResetHistory();
// The live state becomes the newest entry; redo states above the index are dropped, and a full
// history drops its oldest state.
void PushHistory();
// Makes a snapshot the live game: tiles, clock timer and menu follow. Changes neither counter.
void RestoreSnapshot(const Snapshot& s);
// Undo grayed at the oldest state, Redo at the newest.
void UpdateUndoRedoItems();
void Undo();
void Redo();

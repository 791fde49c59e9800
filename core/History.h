// History.h: undo and redo over snapshots of the live game.
#pragma once
#include <cstdint>

constexpr int32_t HISTORY_CAPACITY = 512;
constexpr int32_t SNAPSHOT_WORDS = 21;

// Board cells 0..15, then gapIndex, moveCount, elapsedSeconds, paused, solved; 32 bits each.
struct Snapshot {
    int32_t values[SNAPSHOT_WORDS];
};

constexpr int32_t SNAPSHOT_GAP = 16;
constexpr int32_t SNAPSHOT_MOVES = 17;
constexpr int32_t SNAPSHOT_ELAPSED = 18;
constexpr int32_t SNAPSHOT_PAUSED = 19;
constexpr int32_t SNAPSHOT_SOLVED = 20;

struct History {
    Snapshot historySlots[HISTORY_CAPACITY];  // slot 0: the oldest state still kept
    int32_t historyCount;                      // valid slots
    int32_t historyIndex;                      // slot the live game shows
};

extern History history;

void TakeSnapshot(Snapshot& out);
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

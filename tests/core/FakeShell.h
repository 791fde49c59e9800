// FakeShell.h: a recording stand-in for the window system, linked into the core tests.
#pragma once
#include <cstdint>
#include "GameState.h"
#include "Snapshot.h"

enum class ShellCall : int32_t {
    RefreshTile,        // a = cell
    RefreshAllTiles,
    SetTilesEnabled,    // a = flag
    RepaintMovesLabel,
    RepaintTimeLabel,
    SetClockTimer,      // a = the id handed back
    KillClockTimer,
    SetPauseItemText,   // a = paused, b = redraw
    SetUndoRedoItems,   // a = undo grayed, b = redo grayed, c = redraw
    RedrawMenuBar,
    ShowWinMessage,
    CurrentUnixTime,
    CurrentTickCount,
};

struct ShellEvent {
    ShellCall call;
    int32_t a;
    int32_t b;
    int32_t c;
};

constexpr int32_t FAKE_SHELL_LOG_CAPACITY = 4096;

struct FakeShell {
    // What the fake answers.
    int64_t now;              // CurrentUnixTime
    uint32_t ticks;           // CurrentTickCount
    uintptr_t nextTimerId;    // SetClockTimer's result; 0 simulates a failed SetTimer
    // What it saw. Once the log is full further calls are counted but not kept.
    ShellEvent log[FAKE_SHELL_LOG_CAPACITY];
    int32_t logLength;
    int32_t droppedEvents;
    bool recordClockReads;    // log CurrentUnixTime / CurrentTickCount too
    // The congratulation box: its text and the game as it stood while it was shown.
    char16_t winText[128];
    int32_t winMessages;
    GameState gameAtWinMessage;
    int32_t historyIndexAtWinMessage;
    int32_t historyCountAtWinMessage;
    // The game as it stood at the last RefreshAllTiles, which draws every tile from it, and its
    // position then.
    GameState gameAtRefreshAllTiles;
    Snapshot positionAtRefreshAllTiles;
};

extern FakeShell fakeShell;

// Clears the log and the counters; the clock answers `now`, a timer start answers id 3001.
void ResetFakeShell(int64_t now = 1000000);
// The core tests reset the core's records with ResetCoreState, from CoreState.h.
#include "CoreState.h"

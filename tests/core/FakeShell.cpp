// FakeShell.cpp: the recording definitions of the core's outward calls.
#include "FakeShell.h"
#include <cstring>
#include "Game.h"
#include "History.h"
#include "Shell.h"

// Answers the core's calls to the window system without a window, noting them in one global record
// that tests read back. Logging goes through Record, so the log keeps the order of calls across
// functions. Some calls also copy the live game or history at that moment, since the core may
// change both after the call returns.
FakeShell fakeShell;

namespace {

void Record(ShellCall call, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
    if (fakeShell.logLength < FAKE_SHELL_LOG_CAPACITY) {
        fakeShell.log[fakeShell.logLength++] = ShellEvent{call, a, b, c};
    } else {
        ++fakeShell.droppedEvents;
    }
}

}  // namespace

void ResetFakeShell(int64_t now) {
    // Has to come before the two answers below, which it would wipe; it also zeroes ticks and
    // turns logging of clock reads off.
    std::memset(&fakeShell, 0, sizeof fakeShell);
    fakeShell.now = now;
    fakeShell.nextTimerId = CLOCK_TIMER_ID;
}

void RefreshTile(int32_t i) { Record(ShellCall::RefreshTile, i); }
void RefreshAllTiles() {
    Record(ShellCall::RefreshAllTiles);
    fakeShell.gameAtRefreshAllTiles = gameState;
    TakeSnapshot(fakeShell.positionAtRefreshAllTiles);
}
void SetTilesEnabled(bool enabled) { Record(ShellCall::SetTilesEnabled, enabled ? 1 : 0); }
void RepaintMovesLabel() { Record(ShellCall::RepaintMovesLabel); }
void RepaintTimeLabel() { Record(ShellCall::RepaintTimeLabel); }

uintptr_t SetClockTimer() {
    Record(ShellCall::SetClockTimer, static_cast<int32_t>(fakeShell.nextTimerId));
    return fakeShell.nextTimerId;
}

void KillClockTimer() { Record(ShellCall::KillClockTimer); }

void SetPauseItemText(bool paused, bool redraw) {
    Record(ShellCall::SetPauseItemText, paused ? 1 : 0, redraw ? 1 : 0);
}

void SetUndoRedoItems(bool undoGrayed, bool redoGrayed, bool redraw) {
    Record(ShellCall::SetUndoRedoItems, undoGrayed ? 1 : 0, redoGrayed ? 1 : 0, redraw ? 1 : 0);
}

void RedrawMenuBar() { Record(ShellCall::RedrawMenuBar); }

void ShowWinMessage(const char16_t* text) {
    Record(ShellCall::ShowWinMessage);
    int32_t n = 0;
    // Stops at 127 units so the terminator still fits the 128-unit buffer; longer text is cut.
    for (; text[n] != 0 && n < 127; ++n) fakeShell.winText[n] = text[n];
    fakeShell.winText[n] = 0;
    ++fakeShell.winMessages;
    fakeShell.gameAtWinMessage = gameState;
    // The winning move enters the history only after this returns, so a win on the first move
    // leaves index 0 and count 1 here.
    fakeShell.historyIndexAtWinMessage = history.historyIndex;
    fakeShell.historyCountAtWinMessage = history.historyCount;
}

int64_t CurrentUnixTime() {
    if (fakeShell.recordClockReads) Record(ShellCall::CurrentUnixTime);
    return fakeShell.now;
}

uint32_t CurrentTickCount() {
    if (fakeShell.recordClockReads) Record(ShellCall::CurrentTickCount);
    return fakeShell.ticks;
}

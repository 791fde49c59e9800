// MainWindowHarness.h: the real main window made and destroyed in this process, the program's
// records reset before it, and message pumps that treat every message as the program's loop does.
//
// Everything here runs on the thread that owns the window. The program's records (gameState,
// history, randomState, uiState) are static and outlive a window, so a window is made only after
// ResetProgramState.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

// ---- Program state ---------------------------------------------------------------------------
// gameState zero except gapIndex 15, history zero (slots included), uiState zero, randomState 1:
// the program's state before its window is created.
void ResetProgramState();

// ---- The main window -------------------------------------------------------------------------
// Resets the program state, registers the window class (once per process, with this exe as the
// instance, which carries the icon resource), creates the main window and remembers it as
// MainWindow(); resets the quit record (QuitSeen() false). Returns the window, NULL if creation
// failed. Nothing is shown or pumped: for a caller that times the steps of a start itself.
HWND CreateFreshMainWindow();
// CreateFreshMainWindow, then ShowWindow with `showCommand`, UpdateWindow and a pump until the
// queue is empty. Returns the window (also in uiState.mainWindow); NULL if creation failed.
HWND MakeMainWindow(int showCommand = SW_SHOWNORMAL);
// If the main window still exists, DestroyWindow; then pumps until WM_QUIT has been retrieved (at
// most `timeoutMs`). Returns true when WM_QUIT was seen (now or earlier, by any pump below).
bool DestroyMainWindow(DWORD timeoutMs = 5000);
// The main window made by CreateFreshMainWindow (NULL before); unlike uiState.mainWindow it is not
// reset.
HWND MainWindow();

// ---- Pumping ---------------------------------------------------------------------------------
// Every pump removes messages with PeekMessageW and hands each to the program's own loop step,
// HandleLoopMessage(MainWindow(), msg). A retrieved WM_QUIT is not dispatched; it is recorded.
// Every pump notes progress to the watchdog.

// Handles what is queued now (sent and posted messages), without waiting. Returns the number of
// messages handled.
int32_t PumpPending();
// Pumps for `milliseconds`, sleeping in MsgWaitForMultipleObjectsEx between messages, so timers
// (WM_TIMER 3001 arrives about every 1016 ms) are delivered.
void PumpFor(DWORD milliseconds);
// Pumps until `done()` is true (checked before the first wait and after every batch) or the time
// is up. Returns the last value of done(). `done` is any callable returning bool.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs);
// True once a pump (or DestroyMainWindow) has retrieved WM_QUIT since the window was made; QuitCode
// is its wParam.
bool QuitSeen();
WPARAM QuitCode();
// For a test that runs the program's own RunMessageLoop, which retrieves WM_QUIT itself: records
// that the quit was seen with this code, so DestroyMainWindow does not wait for another.
void NoteQuit(WPARAM code);

// ---- Template definitions -------------------------------------------------------------------------
bool PumpWait(DWORD deadlineTick);  // internal: one wait + pump; false once the deadline passed

template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    const DWORD deadline = GetTickCount() + timeoutMs;
    PumpPending();
    while (!done()) {
        if (!PumpWait(deadline)) return done();
    }
    return true;
}

}  // namespace w32test

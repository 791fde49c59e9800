// Watchdog.h: ends a process that has stopped making progress, so that a hang becomes a failure.
#pragma once
#include <windows.h>

namespace w32test {

// An unhandled modal box or a lost WM_QUIT would hang a test or a benchmark for ever. ArmWatchdog
// starts (once) a thread that ends the process with exit code 99 and a message on stderr when
// `milliseconds` pass without progress: without a call to ArmWatchdog or NoteProgress (every pump
// of MainWindowHarness.h notes progress too). A slow machine only makes progress slower, so it
// never fires the watchdog; a hang does. MainWindowTest arms it for every test.
void ArmWatchdog(DWORD milliseconds = 60000);
// One step done: costs an interlocked increment, so a loop may call it on every turn.
void NoteProgress();

}  // namespace w32test

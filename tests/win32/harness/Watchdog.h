// Watchdog.h: ends a process that has stopped making progress, so that a hang becomes a failure
// that says where it hung.
#pragma once
#include <windows.h>

namespace w32test {

// An unhandled modal box, a lost WM_QUIT or a wait for another process that never ends would hang
// a test or a benchmark for ever. The watchdog is a thread that, once `milliseconds` pass without
// progress (a call to ArmWatchdog, NoteProgress or WatchdogStep; every pump of MainWindowHarness.h
// notes progress too), prints what it was waiting for, ends the child processes registered below
// and then this process with exit code 99. A slow machine only makes progress slower, so it never
// fires the watchdog; a hang does.
//
// In a test program the watchdog belongs to one test: the GoogleTest listener of the win32 tests'
// main arms it when each test starts (with the default budget) and disarms it when the test ends,
// and its report is a failure in GoogleTest's own form that names the test and its step. Outside a
// test (a benchmark) ArmWatchdog arms it for the rest of the process.

// Inside a test: this test's budget from now on. Outside: arms the watchdog for the process.
void ArmWatchdog(DWORD milliseconds = 60000);
// One step done: costs an interlocked increment, so a loop may call it on every turn.
void NoteProgress();
// Names what the code does or waits for now, for the report should it stop there ("waiting for
// copy 2 of round 'both save'"); printf-style, cut to a fixed buffer. Notes progress. The step
// holds until the next call or the end of the test.
void WatchdogStep(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// For the test runner's listener: `test` is "Suite.Name", `file` and `line` where it is defined
// (both kept as given, so they must outlive the test). BeginWatchdogTest arms the default budget
// with the step "the test body"; EndWatchdogTest disarms.
void BeginWatchdogTest(const char* test, const char* file, int line);
void EndWatchdogTest();

// Child processes that a hung test must not leave behind (a copy of the test exe, a holder of a
// file). The watchdog ends the registered ones before it ends this process. A fixed number fit;
// false when the registry is full (the child then runs unregistered). Unregister before the handle
// is closed.
bool RegisterChildProcess(HANDLE process);
void UnregisterChildProcess(HANDLE process);

}  // namespace w32test

// TestCopy.h: a test binary run once more as a copy of itself, in a folder of the test's choosing,
// on some of its own tests (the default save file lies beside the running exe).
#pragma once
#include <windows.h>

namespace w32test {

// What RunTestCopy gives when the copy did not run to its end; any other value is its exit code.
constexpr DWORD TEST_COPY_NOT_MADE = 1000;     // this exe could not be copied to the path
constexpr DWORD TEST_COPY_NOT_STARTED = 1001;  // CreateProcessW refused it
constexpr DWORD TEST_COPY_LOST = 1002;         // the wait for it failed

// Copies this exe to `copyPath` (a full path that must not exist yet) and runs it there on the
// GoogleTest `filter`, with `workingFolder` as its current folder, this process's standard handles
// (its output joins this test's) and the environment variable `marker` set to "1" for the copy
// alone. Waits while the copy runs, noting progress: the copy runs its test under the same per-test
// watchdog, which ends it with a failure naming its test and step once it stops making progress,
// however slow the machine. A copy still running after ten minutes (one that hung before its
// first test, where no watchdog of its own runs) is left to this test's watchdog, which names the
// wait. The copy is registered with this
// process's watchdog (Watchdog.h), so a hang here ends the copy too.
DWORD RunTestCopy(const wchar_t* copyPath, const wchar_t* filter, const wchar_t* workingFolder,
                  const wchar_t* marker);
// The same without the wait, for copies that run side by side: the copy's process handle (the
// caller waits for it and closes it), or null with the reason in `failure`.
HANDLE StartTestCopy(const wchar_t* copyPath, const wchar_t* filter, const wchar_t* workingFolder,
                     const wchar_t* marker, DWORD& failure);
// Waits for a copy that StartTestCopy started (as RunTestCopy does), unregisters and closes its
// handle and gives its exit code.
DWORD WaitForTestCopy(HANDLE copy);
// True inside a copy that RunTestCopy started with this marker.
bool IsTestCopy(const wchar_t* marker);

}  // namespace w32test

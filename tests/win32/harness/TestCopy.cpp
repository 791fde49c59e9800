// TestCopy.cpp: running this test exe again as a copy of itself, elsewhere.
#include "TestCopy.h"
#include <cstdio>
#include "Watchdog.h"
#include <cwchar>
#include <initializer_list>

namespace w32test {
namespace {

// How often a wait for a copy notes progress: well within any watchdog budget.
constexpr DWORD COPY_LOOK_EVERY_MS = 500;
// A copy that never arms its own watchdog (one that hangs while Wine starts it, before its first
// test) would keep this side's wait alive for ever: past this, the wait stops noting progress, so
// this test's own watchdog reports it. Far above any copy's run: each runs for seconds.
constexpr ULONGLONG COPY_LONGEST_MS = 10 * 60 * 1000;

}  // namespace

HANDLE StartTestCopy(const wchar_t* copyPath, const wchar_t* filter, const wchar_t* workingFolder,
                     const wchar_t* marker, DWORD& failure) {
    failure = TEST_COPY_NOT_MADE;
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH || !CopyFileW(self, copyPath, TRUE)) return nullptr;
    failure = TEST_COPY_NOT_STARTED;
    // CreateProcessW may write into the command line, so it is a buffer of our own.
    wchar_t commandLine[2 * MAX_PATH + 64];
    const int length = std::swprintf(commandLine, sizeof commandLine / sizeof commandLine[0],
                                     L"\"%ls\" --gtest_filter=%ls", copyPath, filter);
    if (length < 0) return nullptr;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // Only inheritable handles reach the child, and CTest's pipes need not be.
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    // What this process has printed so far comes before the copy's output.
    std::fflush(stdout);
    std::fflush(stderr);
    SetEnvironmentVariableW(marker, L"1");
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessW(copyPath, commandLine, nullptr, nullptr, TRUE, 0, nullptr,
                                        workingFolder, &startup, &process);
    SetEnvironmentVariableW(marker, nullptr);
    if (!started) return nullptr;
    CloseHandle(process.hThread);
    // A hung test ends its copies with itself rather than leave them running.
    RegisterChildProcess(process.hProcess);
    return process.hProcess;
}

DWORD WaitForTestCopy(HANDLE copy) {
    // Progress while the copy lives: the copy runs its tests under a watchdog of its own, which
    // ends it with a failure that names its test and step once it stops making progress. Its
    // report is the one that says where the hang is, so this side does not fire first.
    const ULONGLONG started = GetTickCount64();
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT) {
        if (GetTickCount64() - started < COPY_LONGEST_MS) {
            NoteProgress();
        } else {
            WatchdogStep("waiting for test copy %lu, still running after %lu ms",
                         static_cast<unsigned long>(GetProcessId(copy)),
                         static_cast<unsigned long>(COPY_LONGEST_MS));
            // The step is named once; from here on the wait makes no progress.
            waited = WaitForSingleObject(copy, INFINITE);
            break;
        }
        waited = WaitForSingleObject(copy, COPY_LOOK_EVERY_MS);
    }
    DWORD code = TEST_COPY_LOST;
    if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(copy, &code)) code = TEST_COPY_LOST;
    UnregisterChildProcess(copy);
    CloseHandle(copy);
    return code;
}

DWORD RunTestCopy(const wchar_t* copyPath, const wchar_t* filter, const wchar_t* workingFolder,
                  const wchar_t* marker) {
    DWORD failure = 0;
    const HANDLE copy = StartTestCopy(copyPath, filter, workingFolder, marker, failure);
    return copy == nullptr ? failure : WaitForTestCopy(copy);
}

bool IsTestCopy(const wchar_t* marker) {
    wchar_t value[4];
    return GetEnvironmentVariableW(marker, value, 4) > 0;
}

}  // namespace w32test

// Watchdog.cpp: a thread that ends the process when its progress count stands still for too long,
// so CTest reports a failure that names the test and its step instead of waiting out its own
// timeout.
#include "Watchdog.h"
#include <cstdarg>
#include <cstdio>

namespace w32test {
namespace {

// How often the thread looks at the count: the budget is met to within this.
constexpr DWORD LOOK_EVERY_MS = 100;
constexpr DWORD DEFAULT_BUDGET_MS = 60000;
// The exit code of a process (and of its children) that the watchdog ended.
constexpr UINT FIRED_EXIT_CODE = 99;
constexpr int CHILD_CAPACITY = 16;

volatile LONG progress = 0;
volatile LONG budgetMs = DEFAULT_BUDGET_MS;
volatile LONG armed = 0;
HANDLE thread = nullptr;

// What the report names, written by the test's thread and read by the watchdog's: under `lock`.
SRWLOCK lock = SRWLOCK_INIT;
bool inTest = false;
char testName[256];
char testFile[MAX_PATH];
int testLine = 0;
char step[256];
HANDLE children[CHILD_CAPACITY];

void CopyText(char* to, size_t capacity, const char* from) {
    std::snprintf(to, capacity, "%s", from != nullptr ? from : "");
}

// Written straight to the standard handle: the test's thread may be stuck anywhere, so no lock of
// the C library's streams is taken after the flush that puts the test's own output first.
void Report(const char* text, int length) {
    if (length <= 0) return;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
}

[[noreturn]] void Fire(DWORD budget) {
    char report[1024];
    AcquireSRWLockExclusive(&lock);
    int length = 0;
    if (inTest) {
        // GoogleTest's failure form, and its FAILED line, since the test never gets to print its own.
        length = std::snprintf(report, sizeof report,
                               "%s:%d: Failure\nwatchdog: %s: step '%s' made no progress for %lu ms, "
                               "ending the process and its children\n[  FAILED  ] %s\n",
                               testFile, testLine, testName, step, static_cast<unsigned long>(budget),
                               testName);
    } else {
        length = std::snprintf(report, sizeof report,
                               "watchdog: no progress for %lu ms%s%s%s, ending the process\n",
                               static_cast<unsigned long>(budget), step[0] != 0 ? " (step '" : "",
                               step, step[0] != 0 ? "')" : "");
    }
    if (length >= static_cast<int>(sizeof report)) length = static_cast<int>(sizeof report) - 1;
    std::fflush(stdout);
    std::fflush(stderr);
    Report(report, length);
    for (HANDLE& child : children) {
        if (child != nullptr) TerminateProcess(child, FIRED_EXIT_CODE);
        child = nullptr;
    }
    TerminateProcess(GetCurrentProcess(), FIRED_EXIT_CODE);
    for (;;) Sleep(INFINITE);
}

DWORD WINAPI WatchdogThread(void*) {
    LONG seen = InterlockedCompareExchange(&progress, 0, 0);
    ULONGLONG since = GetTickCount64();
    for (;;) {
        Sleep(LOOK_EVERY_MS);
        const LONG now = InterlockedCompareExchange(&progress, 0, 0);
        // Disarmed (between tests) time does not count against the next test.
        if (now != seen || InterlockedCompareExchange(&armed, 0, 0) == 0) {
            seen = now;
            since = GetTickCount64();
            continue;
        }
        const DWORD budget = static_cast<DWORD>(InterlockedCompareExchange(&budgetMs, 0, 0));
        if (GetTickCount64() - since >= budget) Fire(budget);
    }
}

void StartThread() {
    if (thread == nullptr) thread = CreateThread(nullptr, 0, WatchdogThread, nullptr, 0, nullptr);
}

void SetStep(const char* format, va_list arguments) {
    AcquireSRWLockExclusive(&lock);
    std::vsnprintf(step, sizeof step, format, arguments);
    ReleaseSRWLockExclusive(&lock);
}

}  // namespace

void NoteProgress() { InterlockedIncrement(&progress); }

void ArmWatchdog(DWORD milliseconds) {
    InterlockedExchange(&budgetMs, static_cast<LONG>(milliseconds));
    NoteProgress();
    InterlockedExchange(&armed, 1);
    StartThread();
}

void WatchdogStep(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SetStep(format, arguments);
    va_end(arguments);
    NoteProgress();
}

void BeginWatchdogTest(const char* test, const char* file, int line) {
    AcquireSRWLockExclusive(&lock);
    inTest = true;
    CopyText(testName, sizeof testName, test);
    CopyText(testFile, sizeof testFile, file);
    testLine = line;
    CopyText(step, sizeof step, "the test body");
    ReleaseSRWLockExclusive(&lock);
    ArmWatchdog(DEFAULT_BUDGET_MS);
}

void EndWatchdogTest() {
    InterlockedExchange(&armed, 0);
    AcquireSRWLockExclusive(&lock);
    inTest = false;
    step[0] = 0;
    ReleaseSRWLockExclusive(&lock);
    InterlockedExchange(&budgetMs, static_cast<LONG>(DEFAULT_BUDGET_MS));
}

bool RegisterChildProcess(HANDLE process) {
    AcquireSRWLockExclusive(&lock);
    bool kept = false;
    for (HANDLE& child : children) {
        if (child == nullptr) {
            child = process;
            kept = true;
            break;
        }
    }
    ReleaseSRWLockExclusive(&lock);
    return kept;
}

void UnregisterChildProcess(HANDLE process) {
    AcquireSRWLockExclusive(&lock);
    for (HANDLE& child : children) {
        if (child == process) child = nullptr;
    }
    ReleaseSRWLockExclusive(&lock);
}

}  // namespace w32test

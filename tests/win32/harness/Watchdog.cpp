// Watchdog.cpp: a thread that ends the process when its progress count stands still for too long,
// so CTest reports a failure instead of waiting out its own timeout.
#include "Watchdog.h"
#include <cstdio>

namespace w32test {
namespace {

// How often the thread looks at the count: the budget is met to within this.
constexpr DWORD LOOK_EVERY_MS = 100;

volatile LONG progress = 0;
volatile LONG budgetMs = 60000;
HANDLE thread = nullptr;

DWORD WINAPI WatchdogThread(void*) {
    LONG seen = InterlockedCompareExchange(&progress, 0, 0);
    DWORD since = GetTickCount();
    for (;;) {
        Sleep(LOOK_EVERY_MS);
        const LONG now = InterlockedCompareExchange(&progress, 0, 0);
        if (now != seen) {
            seen = now;
            since = GetTickCount();
            continue;
        }
        const LONG budget = InterlockedCompareExchange(&budgetMs, 0, 0);
        if (GetTickCount() - since >= static_cast<DWORD>(budget)) {
            std::fprintf(stderr, "watchdog: no progress for %ld ms, ending the process\n",
                         static_cast<long>(budget));
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 99);
        }
    }
}

}  // namespace

void NoteProgress() { InterlockedIncrement(&progress); }

void ArmWatchdog(DWORD milliseconds) {
    InterlockedExchange(&budgetMs, static_cast<LONG>(milliseconds));
    NoteProgress();
    if (thread == nullptr) thread = CreateThread(nullptr, 0, WatchdogThread, nullptr, 0, nullptr);
}

}  // namespace w32test

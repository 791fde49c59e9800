// Watchdog.cpp: ends a test process that stops making progress (an unhandled modal box, a lost
// WM_QUIT), so CTest reports a failure instead of waiting out its own timeout.
#include <cstdio>
#include "Win32TestSupport.h"

namespace w32test {
namespace {

HANDLE rearmEvent = nullptr;
volatile LONG budgetMs = 60000;

DWORD WINAPI WatchdogThread(void*) {
    for (;;) {
        // Auto-reset event: every ArmWatchdog call starts a fresh budget.
        if (WaitForSingleObject(rearmEvent, static_cast<DWORD>(budgetMs)) == WAIT_TIMEOUT) {
            std::fprintf(stderr, "watchdog: no progress for %ld ms, ending the test process\n",
                         static_cast<long>(budgetMs));
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 99);
        }
    }
}

}  // namespace

void ArmWatchdog(DWORD milliseconds) {
    InterlockedExchange(&budgetMs, static_cast<LONG>(milliseconds));
    if (rearmEvent == nullptr) {
        rearmEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        HANDLE thread = CreateThread(nullptr, 0, WatchdogThread, nullptr, 0, nullptr);
        if (thread != nullptr) CloseHandle(thread);
        return;
    }
    SetEvent(rearmEvent);
}

}  // namespace w32test

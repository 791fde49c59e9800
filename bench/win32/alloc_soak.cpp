// alloc_soak.cpp: counts the heap allocations our code makes while the real main window is played
// at random for a long run, in this process: the soak test's own run of commands (SoakDriver.h),
// here without its checks.
//
//   alloc_soak.exe [--steps N] [--seed S]
//
// Run it in a folder of its own: the commands save to, plant files in and load from the default
// save file beside the exe.
// Linked with the allocators wrapped (see AllocCounter.cpp): the counts are the calls that code
// linked into this exe (our libraries, and the parts of the static runtime they call) makes to
// malloc, calloc, realloc, the aligned and strdup families, operator new, and the Win32 Heap, Local,
// Global and Virtual allocators. Allocations inside system DLLs are theirs, not ours, and are not
// seen. Counted separately: creating the window, the random play, and closing it. Each call site
// is printed as an offset from the image base for addr2line. A figure, not a verdict: the exit
// code is 1 only when the window could not be made or the run did not finish.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include "AllocCounter.h"
#include "BoxCatcher.h"
#include "GameState.h"
#include "MainWindowHarness.h"
#include "SaveLoad.h"
#include "SoakDriver.h"
#include "Watchdog.h"

namespace {

using namespace w32test;

// A hang, not a slow machine: this long without a completed step ends the run.
constexpr DWORD NO_PROGRESS_MS = 60000;

// A counter that missed calls would report a clean run for nothing: before the real count, one
// malloc and one HeapAlloc from this object must each be seen. The volatile sink stops the compiler
// from dropping the pairs.
void* volatile allocSink;

bool CounterSeesCalls() {
    ResetAllocCounts();
    ArmAllocCounter(true);
    allocSink = std::malloc(24);
    std::free(allocSink);
    allocSink = HeapAlloc(GetProcessHeap(), 0, 24);
    HeapFree(GetProcessHeap(), 0, allocSink);
    ArmAllocCounter(false);
    const AllocCounts& c = CurrentAllocCounts();
    const bool ok = c.total == 2 && c.byKind[ALLOC_MALLOC] == 1 && c.byKind[ALLOC_HEAP] == 1;
    ResetAllocCounts();
    return ok;
}

void Report(const char* phase, int64_t steps) {
    const AllocCounts& c = CurrentAllocCounts();
    std::printf("alloc %-8s %lld allocation(s)", phase, static_cast<long long>(c.total));
    if (steps > 0) std::printf(" in %lld steps", static_cast<long long>(steps));
    std::printf("\n");
    for (int32_t k = 0; k < ALLOC_KINDS; ++k) {
        if (c.byKind[k] != 0) {
            std::printf("alloc %-8s   %-24s %lld\n", phase, AllocName(static_cast<AllocKind>(k)),
                        static_cast<long long>(c.byKind[k]));
        }
    }
    const uintptr_t base = reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
    for (int32_t i = 0; i < c.callerCount; ++i) {
        const AllocCaller& caller = c.callers[i];
        std::printf("alloc %-8s   caller rva 0x%llx %s x%lld\n", phase,
                    static_cast<unsigned long long>(caller.address - base), AllocName(caller.kind),
                    static_cast<long long>(caller.count));
    }
    if (c.callersDropped != 0) {
        std::printf("alloc %-8s   %lld more from further call sites\n", phase,
                    static_cast<long long>(c.callersDropped));
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int64_t steps = SOAK_STEPS;
    uint32_t seed = SOAK_SEED;
    for (int32_t i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--steps") == 0 && i + 1 < argc) {
            steps = std::wcstoll(argv[++i], nullptr, 10);
        } else if (std::wcscmp(argv[i], L"--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::wcstoul(argv[++i], nullptr, 10));
        } else {
            steps = -1;
        }
    }
    if (steps < 1 || steps > INT32_MAX) {
        std::fprintf(stderr, "usage: alloc_soak [--steps N] [--seed S]\n");
        return 2;
    }
    ArmWatchdog(NO_PROGRESS_MS);
    // Every message box (a failed load, the win) is answered and counted; a file dialog is not
    // expected, since Save As and Load From are never chosen.
    InstallBoxCatcher();

    if (!CounterSeesCalls()) {
        std::fprintf(stderr, "alloc_soak: the wrapped allocators do not count (check the --wrap link "
                             "options); no figure\n");
        return 1;
    }
    std::printf("alloc counter  self-check: a malloc and a HeapAlloc from this exe were both seen\n");
    ResetAllocCounts();
    ArmAllocCounter(true);
    HWND main = MakeMainWindow(SW_SHOWNORMAL);
    ArmAllocCounter(false);
    Report("start", 0);
    if (main == nullptr) {
        std::fprintf(stderr, "the main window could not be made\n");
        return 1;
    }

    wchar_t savePath[SAVE_PATH_CAPACITY];
    DefaultSavePath(savePath, SAVE_PATH_CAPACITY);
    DeleteFileW(savePath);
    SoakDriver driver(main, savePath, seed);
    int32_t boxes = 0;
    ResetAllocCounts();
    ArmAllocCounter(true);
    const DWORD started = GetTickCount();
    // Steps that changed the board: proof that the run played rather than bounced off a pause.
    int64_t boardChanges = 0;
    for (int32_t s = 0; s < static_cast<int32_t>(steps); ++s) {
        NoteProgress();
        const Board before = gameState.board;
        driver.Perform(driver.Next(s));
        boxes += Boxes().count;
        if (gameState.board != before) boardChanges += 1;
        if (s % SOAK_PUMP_EVERY == 0) PumpPending();
        if (QuitSeen()) {
            ArmAllocCounter(false);
            std::fprintf(stderr, "the program quit during the soak\n");
            return 1;
        }
    }
    ArmAllocCounter(false);
    const DWORD elapsed = GetTickCount() - started;
    Report("soak", steps);
    std::printf("alloc soak     %lld steps in %.1f s, %lld changed the board, %d message box(es) "
                "answered\n",
                static_cast<long long>(steps), elapsed / 1000.0, static_cast<long long>(boardChanges), boxes);

    ResetAllocCounts();
    ArmAllocCounter(true);
    SendMessageW(main, WM_CLOSE, 0, 0);
    const bool quit = PumpUntil([] { return QuitSeen(); }, 10000);
    ArmAllocCounter(false);
    Report("close", 0);
    DeleteFileW(savePath);
    UninstallBoxCatcher();
    return quit ? 0 : 1;
}

// alloc_soak.cpp: counts the heap allocations our code makes while the real main window is played
// at random for a long run, in this process.
//
//   alloc_soak.exe [--steps N] [--seed S]
//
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
#include "GameState.h"
#include "Ids.h"
#include "MainWindow.h"
#include "UiState.h"

namespace {

constexpr DWORD WATCHDOG_MS = 15 * 60 * 1000;

uint32_t randomState = 0x9E3779B9u;

uint32_t NextRandom() {
    uint32_t x = randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState = x;
    return x;
}

int32_t RandomBelow(int32_t n) { return static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(n)); }

// Any message box (a failed load, the win) is answered at once and counted; a file dialog is not
// expected, since Save As and Load From are never chosen.
HHOOK cbtHook;
int32_t boxesSeen;

LRESULT CALLBACK AnswerBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16];
        if (GetClassNameW(window, className, 16) > 0 && std::wcscmp(className, L"#32770") == 0) {
            boxesSeen += 1;
            PostMessageW(window, WM_COMMAND, IDOK, 0);
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
    }
    return CallNextHookEx(cbtHook, code, wParam, lParam);
}

DWORD WINAPI Watchdog(LPVOID) {
    Sleep(WATCHDOG_MS);
    std::fprintf(stderr, "alloc_soak: still running after %lu s; ending it\n", WATCHDOG_MS / 1000);
    std::fflush(stderr);
    ExitProcess(3);
}

bool Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        if (TranslateAcceleratorW(uiState.mainWindow, uiState.accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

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

void Command(HWND main, uint16_t id) {
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// One random step, weighted towards play.
void Step(HWND main) {
    const int32_t roll = RandomBelow(100);
    if (roll < 50) {
        const int32_t cell = RandomBelow(16);
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDC_TILE_FIRST + cell), BN_CLICKED),
                     reinterpret_cast<LPARAM>(uiState.tileButtons[cell]));
    } else if (roll < 60) {
        Command(main, IDM_UNDO);
    } else if (roll < 70) {
        Command(main, IDM_REDO);
    } else if (roll < 72) {
        Command(main, IDM_PAUSE);
    } else if (roll < 74) {
        Command(main, IDM_NEW);
    } else if (roll < 76) {
        Command(main, IDM_RESTART);
    } else if (roll < 79) {
        Command(main, IDM_SAVE);
    } else if (roll < 82) {
        Command(main, IDM_LOAD);
    } else if (roll < 86) {
        // A real resize, so WM_SIZE, WM_GETMINMAXINFO and the layout all run.
        SetWindowPos(main, nullptr, 0, 0, 200 + RandomBelow(500), 250 + RandomBelow(450),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SendMessageW(main, WM_TIMER, CLOCK_TIMER_ID, 0);
    }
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
    int64_t steps = 100000;
    for (int32_t i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--steps") == 0 && i + 1 < argc) {
            steps = std::wcstoll(argv[++i], nullptr, 10);
        } else if (std::wcscmp(argv[i], L"--seed") == 0 && i + 1 < argc) {
            randomState = static_cast<uint32_t>(std::wcstoul(argv[++i], nullptr, 10));
            if (randomState == 0) randomState = 1;
        } else {
            steps = -1;
        }
    }
    if (steps < 1) {
        std::fprintf(stderr, "usage: alloc_soak [--steps N] [--seed S]\n");
        return 2;
    }
    HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    if (watchdog != nullptr) CloseHandle(watchdog);
    cbtHook = SetWindowsHookExW(WH_CBT, AnswerBoxes, nullptr, GetCurrentThreadId());

    if (!CounterSeesCalls()) {
        std::fprintf(stderr, "alloc_soak: the wrapped allocators do not count (check the --wrap link "
                             "options); no figure\n");
        return 1;
    }
    std::printf("alloc counter  self-check: a malloc and a HeapAlloc from this exe were both seen\n");
    HINSTANCE instance = GetModuleHandleW(nullptr);
    ResetAllocCounts();
    ArmAllocCounter(true);
    HWND main = nullptr;
    if (RegisterMainWindowClass(instance) != 0) main = CreateMainWindow(instance);
    if (main != nullptr) {
        ShowWindow(main, SW_SHOWNORMAL);
        UpdateWindow(main);
        Pump();
    }
    ArmAllocCounter(false);
    Report("start", 0);
    if (main == nullptr) {
        std::fprintf(stderr, "the main window could not be made\n");
        return 1;
    }

    // A save first, so that loads find a record.
    Command(main, IDM_SAVE);
    Pump();
    ResetAllocCounts();
    ArmAllocCounter(true);
    const DWORD started = GetTickCount();
    // Steps that changed the board: proof that the run played rather than bounced off a pause.
    int64_t boardChanges = 0;
    for (int64_t s = 0; s < steps; ++s) {
        const Board before = gameState.board;
        Step(main);
        if (gameState.board != before) boardChanges += 1;
        if (!Pump()) {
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
                static_cast<long long>(steps), elapsed / 1000.0, static_cast<long long>(boardChanges),
                boxesSeen);

    ResetAllocCounts();
    ArmAllocCounter(true);
    SendMessageW(main, WM_CLOSE, 0, 0);
    bool quit = false;
    const DWORD closing = GetTickCount();
    while (!quit && GetTickCount() - closing < 10000) {
        quit = !Pump();
        if (!quit) MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    ArmAllocCounter(false);
    Report("close", 0);
    if (cbtHook != nullptr) UnhookWindowsHookEx(cbtHook);
    return quit ? 0 : 1;
}

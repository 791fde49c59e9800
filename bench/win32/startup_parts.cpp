// startup_parts.cpp: where a window's start-up time goes, in this process: creation (for the game
// that is WM_CREATE: menus, accelerators, font, controls, the first deal), ShowWindow, UpdateWindow
// (the first paint) and what the queue still holds after it, for the real main window and for the
// floor's bare window, made and destroyed in alternation.
//
//   startup_parts.exe [--rounds N]
//
// Process creation and DLL loading are not in these figures (startup_bench has the whole); the
// first round's one-time costs (fonts, classes) are left out of the medians. A figure, not a
// verdict: the exit code is 1 only when a window could not be made.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include "BenchTiming.h"
#include "FloorWindow.h"
#include "Accelerators.h"
#include "Clock.h"
#include "Controls.h"
#include "Game.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "Menus.h"
#include "UiState.h"

namespace {

using w32test::PumpPending;
using w32test::ResetProgramState;

constexpr int32_t MAX_ROUNDS = 200;
constexpr int32_t PHASES = 4;
const char* const PHASE_NAMES[PHASES] = {"create", "show", "first paint", "queue after"};

struct Phases {
    double ms[PHASES][MAX_ROUNDS];
    int32_t count;
};

Phases floorPhases;
Phases gamePhases;

bool TimeOne(HINSTANCE instance, bool game, Phases& into) {
    if (game) ResetProgramState();
    const int64_t t0 = BenchNow();
    HWND window = game ? CreateMainWindow(instance) : CreateFloorWindow(instance);
    const int64_t t1 = BenchNow();
    if (window == nullptr) return false;
    ShowWindow(window, SW_SHOWNORMAL);
    const int64_t t2 = BenchNow();
    UpdateWindow(window);
    const int64_t t3 = BenchNow();
    PumpPending();
    const int64_t t4 = BenchNow();
    DestroyWindow(window);
    PumpPending();
    if (into.count < MAX_ROUNDS) {
        into.ms[0][into.count] = BenchMilliseconds(t1 - t0);
        into.ms[1][into.count] = BenchMilliseconds(t2 - t1);
        into.ms[2][into.count] = BenchMilliseconds(t3 - t2);
        into.ms[3][into.count] = BenchMilliseconds(t4 - t3);
        into.count += 1;
    }
    return true;
}

// WM_CREATE's steps one by one, in its order, on a hidden bare window standing in for the main one.
constexpr int32_t CREATE_STEPS = 5;
const char* const CREATE_STEP_NAMES[CREATE_STEPS] = {"menus", "accelerators", "font", "controls",
                                                     "first deal"};
double createSteps[CREATE_STEPS][MAX_ROUNDS];
int32_t createStepCount;

bool TimeCreateSteps(HINSTANCE instance) {
    ResetProgramState();
    HWND window = CreateFloorWindow(instance);
    if (window == nullptr) return false;
    int64_t t[CREATE_STEPS + 1];
    uiState.mainWindow = window;
    t[0] = BenchNow();
    CreateMainMenu(window);
    t[1] = BenchNow();
    uiState.accelerators = CreateMainAccelerators();
    t[2] = BenchNow();
    uiState.font = CreateUiFont(window);
    t[3] = BenchNow();
    CreateControls(window);
    t[4] = BenchNow();
    NewGame();
    t[5] = BenchNow();
    StopClockTimer();
    DestroyWindow(window);
    if (uiState.accelerators != nullptr) DestroyAcceleratorTable(uiState.accelerators);
    if (uiState.font != nullptr) DeleteObject(uiState.font);
    PumpPending();
    if (createStepCount < MAX_ROUNDS) {
        for (int32_t k = 0; k < CREATE_STEPS; ++k) {
            createSteps[k][createStepCount] = BenchMilliseconds(t[k + 1] - t[k]);
        }
        createStepCount += 1;
    }
    return true;
}

void Report(const char* name, Phases& p) {
    double total = 0.0;
    std::printf("startup parts %-6s", name);
    for (int32_t k = 0; k < PHASES; ++k) {
        const double m = SortAndMedian(p.ms[k], p.count);
        total += m;
        std::printf(" %s %.2f ms,", PHASE_NAMES[k], m);
    }
    std::printf(" sum of medians %.2f ms over %d rounds\n", total, p.count);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int32_t rounds = 30;
    for (int32_t i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--rounds") == 0 && i + 1 < argc) {
            rounds = ParseCount(argv[++i], MAX_ROUNDS);
        } else {
            rounds = -1;
        }
    }
    if (rounds < 0) {
        std::fprintf(stderr, "usage: startup_parts [--rounds N] (N <= %d)\n", MAX_ROUNDS);
        return 2;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (RegisterFloorClass(instance) == 0 || RegisterMainWindowClass(instance) == 0) {
        std::fprintf(stderr, "a window class could not be registered\n");
        return 1;
    }
    // The first of each, with the one-time costs of a process, reported on its own.
    Phases first = {};
    if (!TimeOne(instance, false, first) || !TimeOne(instance, true, first)) {
        std::fprintf(stderr, "a window could not be made\n");
        return 1;
    }
    std::printf("startup parts first  floor create %.2f, show %.2f, first paint %.2f ms; game create "
                "%.2f, show %.2f, first paint %.2f ms\n",
                first.ms[0][0], first.ms[1][0], first.ms[2][0], first.ms[0][1], first.ms[1][1],
                first.ms[2][1]);
    for (int32_t r = 0; r < rounds; ++r) {
        const bool gameFirst = r % 2 == 1;
        if (!TimeOne(instance, gameFirst, gameFirst ? gamePhases : floorPhases)) return 1;
        if (!TimeOne(instance, !gameFirst, gameFirst ? floorPhases : gamePhases)) return 1;
    }
    for (int32_t r = 0; r < rounds; ++r) {
        if (!TimeCreateSteps(instance)) return 1;
    }
    Report("floor", floorPhases);
    Report("game", gamePhases);
    std::printf("startup parts game's creation step by step (medians):");
    for (int32_t k = 0; k < CREATE_STEPS; ++k) {
        std::printf(" %s %.2f ms%s", CREATE_STEP_NAMES[k],
                    SortAndMedian(createSteps[k], createStepCount), k + 1 < CREATE_STEPS ? "," : "\n");
    }
    return 0;
}

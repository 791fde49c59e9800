// startup.cpp: start-up benchmark, from CreateProcessW to a shown window whose message loop answers.
//
//   startup_bench.exe [--runs N] [--warmup N] FLOOR.exe PROGRAM.exe
//       N alternating runs of each (floor first), median of each and the ratio PROGRAM / FLOOR.
//   startup_bench.exe --once PROGRAM.exe
//       one start and close, printing the child's process id (to pick its lines out of a
//       WINEDEBUG=+pid,+loaddll log).
//
// A figure, not a verdict: the exit code is 0 whenever every run started and closed, whatever the
// ratio; it is 1 only when a program could not be started, shown or closed.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include "BenchTiming.h"
#include "ProcessWindows.h"
#include "ProgramStart.h"

namespace {

constexpr int32_t MAX_RUNS = 201;
constexpr DWORD SHOW_TIMEOUT_MS = 30000;
constexpr UINT ANSWER_TIMEOUT_MS = 30000;
constexpr DWORD EXIT_TIMEOUT_MS = 30000;

struct Run {
    bool ok;
    double shownMs;     // a visible top-level window of the child exists
    double answeredMs;  // its thread answered WM_NULL: the message loop runs
    DWORD processId;
    DWORD exitCode;
};

// One start, measure and close. The program is started as the tests start it (StartedProgram), but
// the wait is this benchmark's own: it reads the clock at two moments (the window shown, the loop
// answering) where the tests' wait has one, and it looks every millisecond where theirs looks every
// 20, which would blur both figures by up to that much. The poll still sleeps between looks so that
// it does not compete with the child for the wine server, which both of them need.
Run StartOnce(const wchar_t* path) {
    Run run = {};
    w32test::StartedProgram program;

    const int64_t start = BenchNow();
    const DWORD failure = program.Start(path, {nullptr, false, 0});
    if (failure != 0) {
        std::fprintf(stderr, "CreateProcessW failed for %ls: error %lu\n", path, failure);
        return run;
    }
    const HANDLE process = program.Process();
    run.processId = program.ProcessId();
    // Any visible top-level window of the child: the floor's class is not the game's.
    const w32test::WindowQuery query = {run.processId, nullptr, nullptr, nullptr, true};
    const HWND window = w32test::WaitForTopLevelWindow(query, SHOW_TIMEOUT_MS, 1, process);
    const int64_t shown = BenchNow();
    DWORD_PTR answer = 0;
    const bool answered =
        window != nullptr &&
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, ANSWER_TIMEOUT_MS, &answer) != 0;
    const int64_t done = BenchNow();

    if (window == nullptr) {
        std::fprintf(stderr, "%ls showed no window\n", path);
    } else if (!answered) {
        std::fprintf(stderr, "%ls did not answer WM_NULL\n", path);
    }
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    bool exited = WaitForSingleObject(process, EXIT_TIMEOUT_MS) == WAIT_OBJECT_0;
    if (!exited) {
        std::fprintf(stderr, "%ls did not end after WM_CLOSE; terminating it\n", path);
        TerminateProcess(process, 1);
        WaitForSingleObject(process, EXIT_TIMEOUT_MS);
    }
    GetExitCodeProcess(process, &run.exitCode);

    run.shownMs = BenchMilliseconds(shown - start);
    run.answeredMs = BenchMilliseconds(done - start);
    run.ok = answered && exited;
    return run;
}

struct Samples {
    double shown[MAX_RUNS];
    double answered[MAX_RUNS];
    int32_t count;
};

void Report(const char* name, Samples& s, double& medianAnswered) {
    std::printf("startup %-10s runs:", name);
    for (int32_t i = 0; i < s.count; ++i) std::printf(" %.1f", s.answered[i]);
    std::printf("\n");
    const double shown = SortAndMedian(s.shown, s.count);
    medianAnswered = SortAndMedian(s.answered, s.count);
    std::printf("startup %-10s median %.1f ms to an answering loop (window shown at %.1f ms), "
                "min %.1f, max %.1f\n",
                name, medianAnswered, shown, s.answered[0], s.answered[s.count - 1]);
}

void Usage() {
    std::fprintf(stderr,
                 "usage: startup_bench [--runs N] [--warmup N] FLOOR.exe PROGRAM.exe\n"
                 "       startup_bench --once PROGRAM.exe\n");
}

Samples floorSamples;
Samples programSamples;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int32_t runs = 15;
    int32_t warmup = 1;
    const wchar_t* paths[2] = {nullptr, nullptr};
    int32_t pathCount = 0;
    bool once = false;
    for (int32_t i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--runs") == 0 && i + 1 < argc) {
            runs = ParseCount(argv[++i], MAX_RUNS);
        } else if (std::wcscmp(argv[i], L"--warmup") == 0 && i + 1 < argc) {
            warmup = ParseCount(argv[++i], MAX_RUNS);
        } else if (std::wcscmp(argv[i], L"--once") == 0) {
            once = true;
        } else if (pathCount < 2) {
            paths[pathCount++] = argv[i];
        } else {
            pathCount = 3;
        }
    }
    if (runs < 0 || warmup < 0 || pathCount != (once ? 1 : 2)) {
        Usage();
        return 2;
    }

    if (once) {
        const Run run = StartOnce(paths[0]);
        std::printf("once pid %04lx: %.1f ms to an answering loop, exit code %lu\n", run.processId,
                    run.answeredMs, run.exitCode);
        return run.ok ? 0 : 1;
    }

    if (runs < 9) std::printf("note: %d runs each is too few for a steady median; use 9 or more\n", runs);
    // Warm-up runs fill Wine's and the kernel's caches for both programs alike; they are not counted.
    for (int32_t i = 0; i < warmup; ++i) {
        for (int32_t p = 0; p < 2; ++p) {
            if (!StartOnce(paths[p]).ok) return 1;
        }
    }
    Samples* samples[2] = {&floorSamples, &programSamples};
    for (int32_t i = 0; i < runs; ++i) {
        for (int32_t p = 0; p < 2; ++p) {
            const Run run = StartOnce(paths[p]);
            if (!run.ok) return 1;
            if (run.exitCode != 0) {
                std::printf("note: %ls ended with exit code %lu\n", paths[p], run.exitCode);
            }
            Samples& s = *samples[p];
            s.shown[s.count] = run.shownMs;
            s.answered[s.count] = run.answeredMs;
            s.count += 1;
        }
    }
    double floorMedian = 0.0;
    double programMedian = 0.0;
    Report("floor", floorSamples, floorMedian);
    Report("program", programSamples, programMedian);
    std::printf("startup ratio program/floor %.3f (goal <= 1.15) over %d alternating runs each\n",
                programMedian / floorMedian, runs);
    return 0;
}

// ModalStormTest.cpp: the shipped exe, started as a player would start it, under storms of commands
// posted from this other process, as any program of the same user can post them: 3,000 Loads with no
// save file, 3,000 Abouts, and 20,000 mixed commands (each storm for at most STORM_BUDGET_MS: a slow
// machine posts fewer). Throughout, at most one box or dialog of the game is open, nothing posted
// into a box changes the board, and the game answers WM_NULL (how soon is printed, not asserted: that
// is the machine's); its memory and its window count stay flat; at the end it closes with exit code
// 0. And 600 WM_CREATEs sent to it build nothing and deal nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include "Ids.h"
#include "MainWindow.h"
#include "ProcessWindows.h"
#include "ProgramStart.h"
#include "SaveTestFiles.h"
#include "Win32TestSupport.h"

#ifndef QUADRILLO_EXE
#error "QUADRILLO_EXE: the path of the built quadrillo.exe"
#endif

namespace {

using namespace w32test;

// Commands posted in one round.
constexpr int32_t BATCH = 500;
// The liveness bound: a game stuck in a loop or dead never answers, a busy machine only answers
// late. How late is a figure of the machine's, counted against PROMPT_MS and printed.
constexpr UINT SLOW_ANSWER_MS = 30000;
constexpr DWORD PROMPT_MS = 1000;
// Each storm posts its commands for at most this long, but at least LEAST_ROUNDS rounds.
constexpr DWORD STORM_BUDGET_MS = 20000;
constexpr int32_t LEAST_ROUNDS = 4;
// Memory a storm may add to the game: far below the hundreds of megabytes that stacked boxes cost.
constexpr SIZE_T MEMORY_SLACK = 16u * 1024u * 1024u;

// The game's windows as another process sees them.
struct WindowCount {
    DWORD processId;
    int32_t dialogs;   // top-level "#32770": message boxes and file dialogs
    int32_t windows;   // every window of the process, children included
    HWND dialog[4];
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++reinterpret_cast<WindowCount*>(param)->windows;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
    WindowCount& count = *reinterpret_cast<WindowCount*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != count.processId) return TRUE;
    ++count.windows;
    EnumChildWindows(window, CountChild, param);
    if (ClassOf(window) == L"#32770") {
        if (count.dialogs < 4) count.dialog[count.dialogs] = window;
        ++count.dialogs;
    }
    return TRUE;
}

// quadrillo.exe copied into a folder of its own (no game.qd there), started from it, and waited for
// until its window answers.
class RunningGame {
public:
    RunningGame() {
        const std::wstring source = BuiltFilePath(QUADRILLO_EXE);
        wchar_t copy[MAX_PATH];
        folder_.Join(L"quadrillo.exe", copy);
        if (!folder_.Made() || !CopyFileW(source.c_str(), copy, TRUE)) {
            problem_ = "cannot copy " + Narrow(source);
            return;
        }
        const DWORD failure = program_.Start(copy, {folder_.Path(), false, 0});
        if (failure != 0) {
            problem_ = "cannot start the copy: " + std::to_string(failure);
            return;
        }
        const Arrival arrival = program_.WaitUntilAnswering(MAIN_CLASS_NAME, SLOW_ANSWER_MS);
        if (arrival != Arrival::Answering) problem_ = ArrivalText(arrival);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    const std::string& Problem() const { return problem_; }
    HWND Window() const { return program_.Window(); }
    HANDLE Process() const { return program_.Process(); }
    const wchar_t* Folder() const { return folder_.Path(); }

    WindowCount Windows() const {
        WindowCount count = {program_.ProcessId(), 0, 0, {}};
        EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
        return count;
    }
    // Private bytes of the game process.
    SIZE_T Memory() const {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(program_.Process(), &counters, sizeof counters)) return 0;
        return counters.PagefileUsage;
    }
    // True when the game's thread handled a sent WM_NULL within the bound.
    bool Answers(UINT milliseconds) const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(program_.Window(), WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0;
    }

private:
    TestFolder folder_;
    StartedProgram program_;  // after the folder: the game ends before its folder goes
    std::string problem_;
};

// What a storm showed.
struct Figures {
    int32_t looks = 0;
    int32_t mostDialogs = 0;
    int32_t unanswered = 0;   // WM_NULL not answered within the bound: a hang
    int32_t lateAnswers = 0;  // answered, but after PROMPT_MS or more
    DWORD slowestAnswerMs = 0;
    uint64_t answerMsTotal = 0;
    int32_t mostWindows = 0;
    SIZE_T mostMemory = 0;
};

// One look at the game: does it answer, how many boxes and windows, how much memory.
WindowCount Look(const RunningGame& game, Figures& figures, UINT bound) {
    const DWORD started = GetTickCount();
    const bool answered = game.Answers(bound);
    const DWORD took = GetTickCount() - started;
    if (!answered) ++figures.unanswered;
    if (answered && took >= PROMPT_MS) ++figures.lateAnswers;
    if (took > figures.slowestAnswerMs) figures.slowestAnswerMs = took;
    figures.answerMsTotal += took;
    const WindowCount count = game.Windows();
    ++figures.looks;
    if (count.dialogs > figures.mostDialogs) figures.mostDialogs = count.dialogs;
    if (count.windows > figures.mostWindows) figures.mostWindows = count.windows;
    const SIZE_T memory = game.Memory();
    if (memory > figures.mostMemory) figures.mostMemory = memory;
    return count;
}

// Looks until `done` holds for what it sees. Fails at once when a second box is open or the game
// did not answer within `bound`, and when it made no progress at all for a long while (the awaited
// box never appearing or going: a bound for a hang, not a speed test).
template <typename Done>
::testing::AssertionResult LookUntil(const RunningGame& game, Figures& figures, UINT bound, Done done) {
    for (int32_t tries = 0; tries < 30000; ++tries) {
        const int32_t unansweredBefore = figures.unanswered;
        const WindowCount seen = Look(game, figures, bound);
        if (seen.dialogs > 1) return ::testing::AssertionFailure() << seen.dialogs << " boxes open at once";
        if (figures.unanswered != unansweredBefore) {
            return ::testing::AssertionFailure() << "WM_NULL not answered within " << bound << " ms";
        }
        if (done(seen)) return ::testing::AssertionSuccess();
        Sleep(1);
    }
    return ::testing::AssertionFailure() << "no progress";
}

BOOL CALLBACK AddButtonText(HWND child, LPARAM param) {
    if (ClassOf(child) != L"Button") return TRUE;
    wchar_t text[8] = {};
    GetWindowTextW(child, text, 8);
    *reinterpret_cast<std::wstring*>(param) += std::wstring(text) + (IsWindowEnabled(child) ? L"|" : L"-|");
    return TRUE;
}

// The tile buttons' texts in child order, each marked when disabled: the board as the player sees
// it, paused or not.
std::wstring BoardSeen(HWND window) {
    std::wstring board;
    EnumChildWindows(window, AddButtonText, reinterpret_cast<LPARAM>(&board));
    return board;
}

// One round: the commands, then About, so that every round opens exactly one box (the first command
// that opens one; everything after it is dispatched by that box's loop). The box is then cancelled
// (Cancel ends a file dialog and an OK-only message box alike). Posted messages are retrieved in the
// order they were posted, whatever window they are for, so once the box has gone every command of
// the round has been handled and no backlog carries over into the next. Those after the one that
// opened the box were handled by the box's loop: the board must be as it was when the box came.
void Round(const RunningGame& game, Figures& figures, UINT bound, const WPARAM* commands, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        ASSERT_TRUE(PostMessageW(game.Window(), WM_COMMAND, commands[k], 0));
    }
    ASSERT_TRUE(PostMessageW(game.Window(), WM_COMMAND, IDM_ABOUT, 0));
    HWND box = nullptr;
    std::wstring boardUnderTheBox;
    ASSERT_TRUE(LookUntil(game, figures, bound, [&](const WindowCount& seen) {
        if (seen.dialogs > 0) {
            box = seen.dialog[0];
            boardUnderTheBox = BoardSeen(game.Window());
        }
        return seen.dialogs > 0;
    })) << "waiting for the round's box";
    ASSERT_TRUE(PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0));
    ASSERT_TRUE(LookUntil(game, figures, bound, [](const WindowCount& seen) { return seen.dialogs == 0; }))
        << "waiting for the round's box to close";
    ASSERT_EQ(Narrow(boardUnderTheBox), Narrow(BoardSeen(game.Window())))
        << "a command posted into the box changed the board";
}

void CloseWithExitCodeZero(const RunningGame& game) {
    ASSERT_TRUE(PostMessageW(game.Window(), WM_CLOSE, 0, 0));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(game.Process(), SLOW_ANSWER_MS));
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeProcess(game.Process(), &code));
    EXPECT_EQ(0u, code);
}

// Starts the game, warms it up (a box and both dialogs opened and closed, so that every library they
// need is loaded), then posts `total` commands from `next` in rounds of BATCH, looking at the game
// all the while; then checks what must have stayed flat and closes the game. With `savesNothing`
// the game's folder must hold nothing but the exe at the end.
template <typename Next>
void RunStorm(int32_t total, bool savesNothing, Next next) {
    ArmWatchdog(60000);
    RunningGame game;
    ASSERT_EQ("", game.Problem());
    Figures warm;
    for (WPARAM id : {IDM_ABOUT, IDM_SAVE_AS, IDM_LOAD_FROM}) {
        Round(game, warm, SLOW_ANSWER_MS, &id, 1);
        if (::testing::Test::HasFatalFailure()) return;
    }
    const WindowCount before = game.Windows();
    const SIZE_T memoryBefore = game.Memory();
    ASSERT_EQ(0, before.dialogs);
    ASSERT_GT(memoryBefore, 0u);

    Figures storm;
    WPARAM batch[BATCH];
    const DWORD stormStarted = GetTickCount();
    int32_t posted = 0;
    for (int32_t rounds = 0; posted < total; ++rounds) {
        if (rounds >= LEAST_ROUNDS && GetTickCount() - stormStarted >= STORM_BUDGET_MS) break;
        ArmWatchdog(60000);
        int32_t count = 0;
        for (; count < BATCH && posted < total; ++count, ++posted) batch[count] = next();
        Round(game, storm, SLOW_ANSWER_MS, batch, count);
        if (::testing::Test::HasFatalFailure()) return;
    }
    const DWORD stormMs = GetTickCount() - stormStarted;
    const WindowCount after = game.Windows();
    const SIZE_T memoryAfter = game.Memory();

    std::printf("storm: %d of %d commands in %lu ms (budget %lu ms, at least %d rounds of %d); %d looks, "
                "at most %d box(es) open at once; WM_NULL answered in %llu ms on average, %lu ms at the "
                "slowest, %d times after %lu ms or more (warm-up: %lu ms at the slowest); windows %d "
                "before, %d after, %d at most (warm-up: %d at most); private bytes %zu KB before, %zu KB "
                "after, %zu KB at most\n",
                posted, total, static_cast<unsigned long>(stormMs),
                static_cast<unsigned long>(STORM_BUDGET_MS), LEAST_ROUNDS, BATCH, storm.looks,
                storm.mostDialogs,
                static_cast<unsigned long long>(storm.looks > 0 ? storm.answerMsTotal / storm.looks : 0),
                static_cast<unsigned long>(storm.slowestAnswerMs), storm.lateAnswers,
                static_cast<unsigned long>(PROMPT_MS), static_cast<unsigned long>(warm.slowestAnswerMs),
                before.windows, after.windows, storm.mostWindows, warm.mostWindows,
                static_cast<size_t>(memoryBefore / 1024), static_cast<size_t>(memoryAfter / 1024),
                static_cast<size_t>(storm.mostMemory / 1024));
    std::fflush(stdout);
    EXPECT_LE(storm.mostDialogs, 1);
    EXPECT_EQ(0, storm.unanswered);
    // Flat: no window left behind, never more than one box's worth, no memory kept.
    EXPECT_EQ(before.windows, after.windows);
    EXPECT_LE(storm.mostWindows, warm.mostWindows);
    EXPECT_LE(memoryAfter, memoryBefore + MEMORY_SLACK);
    EXPECT_LE(storm.mostMemory, memoryBefore + MEMORY_SLACK);

    CloseWithExitCodeZero(game);
    if (savesNothing) {
        wchar_t names[1024];
        EXPECT_EQ(1, ListFolder(game.Folder(), names)) << Narrow(names);
    }
}

TEST(ModalStormTest, ThreeThousandLoadsWithNoSaveFileOpenOneBoxAtATime) {
    RunStorm(3000, true, [] { return static_cast<WPARAM>(IDM_LOAD); });
}

TEST(ModalStormTest, ThreeThousandAboutsOpenOneBoxAtATime) {
    RunStorm(3000, true, [] { return static_cast<WPARAM>(IDM_ABOUT); });
}

// Every command of the menus, the tiles and a few ids that mean nothing, but not Exit: it would end
// the game (as it should) before the storm is over.
const uint16_t MIXED_COMMANDS[] = {
    IDM_NEW, IDM_RESTART, IDM_PAUSE, IDM_SAVE, IDM_LOAD, IDM_SAVE_AS, IDM_LOAD_FROM, IDM_UNDO, IDM_REDO,
    IDM_ABOUT, 0, 3001, IDC_TILE_FIRST + 16};

TEST(ModalStormTest, TwentyThousandMixedCommandsOpenOneBoxAtATime) {
    std::mt19937 random(0x5701u);  // the same storm on every run
    std::uniform_int_distribution<int32_t> pick(0, 2 * 16 - 1);
    constexpr int32_t menuCount = sizeof MIXED_COMMANDS / sizeof MIXED_COMMANDS[0];
    std::uniform_int_distribution<int32_t> menu(0, menuCount - 1);
    // Half tile clicks, half the other commands.
    RunStorm(20000, false, [&] {
        const int32_t k = pick(random);
        return static_cast<WPARAM>(k < 16 ? IDC_TILE_FIRST + k : MIXED_COMMANDS[menu(random)]);
    });
}

// A second WM_CREATE once built a second set of menus, accelerators, font and 18 controls and dealt
// a new game: 600 of them took the game from 20 windows to 10,820.
TEST(ModalStormTest, SixHundredSentCreatesBuildNothingAndDealNothing) {
    ArmWatchdog(60000);
    RunningGame game;
    ASSERT_EQ("", game.Problem());
    ASSERT_TRUE(game.Answers(SLOW_ANSWER_MS));
    const WindowCount before = game.Windows();
    const std::wstring board = BoardSeen(game.Window());
    ASSERT_EQ(16, std::count(board.begin(), board.end(), L'|'));  // the tiles were found
    // Wine carries a WM_CREATE to another process only with the structure it points to.
    CREATESTRUCTW create = {};
    create.lpszName = L"Quadrillo";
    create.lpszClass = MAIN_CLASS_NAME;
    for (int32_t k = 0; k < 600; ++k) {
        DWORD_PTR result = 1;
        ASSERT_NE(0, SendMessageTimeoutW(game.Window(), WM_CREATE, 0, reinterpret_cast<LPARAM>(&create),
                                         SMTO_NORMAL, SLOW_ANSWER_MS, &result));
        ASSERT_EQ(0u, result);
    }
    const WindowCount after = game.Windows();
    std::printf("600 sent WM_CREATEs: windows %d before, %d after\n", before.windows, after.windows);
    std::fflush(stdout);
    EXPECT_EQ(before.windows, after.windows);
    EXPECT_EQ(board, BoardSeen(game.Window()));
    CloseWithExitCodeZero(game);
}

}  // namespace

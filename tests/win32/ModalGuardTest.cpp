// ModalGuardTest.cpp: commands that reach the main window while one of the program's boxes or dialogs
// is open (any other program can post them; the box's loop dispatches them): every one but Exit does
// nothing, so the game, its history and the files are as they were once the box has closed; the
// clock goes on and Exit still closes the window. A second WM_CREATE changes nothing either.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include "FileDialogDriver.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "TestHooks.h"
#include "SaveRecord.h"
#include "SaveTestFiles.h"
#include "SaveTestGame.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

constexpr uint16_t WINNING_TILE = IDC_TILE_FIRST + 15;

// One move from solved, with the move before it in the history.
void OneMoveFromSolvedWithHistory() {
    const int32_t twoMoves[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15};
    PlaceBoard(twoMoves);
    Command(IDC_TILE_FIRST + 14);  // 14 slides left; 15 then wins
}

// The command posted into the box of the current case, by the box's `before` step. Posted there, it
// comes before the driver's own button press in the queue, so the box's loop dispatches it while the
// box is still open.
uint16_t posted;
void PostTheCommand() { PostMessageW(MainWindow(), WM_COMMAND, posted, 0); }

wchar_t foreignFile[MAX_PATH];

// How one kind of box or dialog is opened and closed, and where the posted command goes in.
struct Opener {
    const char* name;
    bool congratulation;  // the game one move from solved, opened by the winning click
    uint16_t command;
    FileDialogStep steps[2];  // the last one's `before` is set by the test
    int32_t stepCount;
};

const Opener OPENERS[] = {
    {"About box", false, IDM_ABOUT, {{FileDialogAction::Answer, nullptr, IDOK, nullptr}}, 1},
    {"Save As dialog", false, IDM_SAVE_AS, {{FileDialogAction::Cancel, nullptr, 0, nullptr}}, 1},
    {"Open dialog", false, IDM_LOAD_FROM, {{FileDialogAction::Cancel, nullptr, 0, nullptr}}, 1},
    {"error box of a load",
     false,
     IDM_LOAD_FROM,
     {{FileDialogAction::Choose, foreignFile, 0, nullptr}, {FileDialogAction::Answer, nullptr, IDOK, nullptr}},
     2},
    {"congratulation", true, WINNING_TILE, {{FileDialogAction::Answer, nullptr, IDOK, nullptr}}, 1},
};

// Every command but Exit, and every tile click that would slide something in the game as it is: those
// in the gap's row and column (in the game one move from solved, the winning one among them).
struct CommandList {
    uint16_t ids[16];
    int32_t count;
};

CommandList CommandsToPost() {
    CommandList list = {{IDM_NEW, IDM_RESTART, IDM_PAUSE, IDM_UNDO, IDM_REDO, IDM_SAVE, IDM_SAVE_AS, IDM_LOAD,
                         IDM_LOAD_FROM, IDM_ABOUT},
                        10};
    const int32_t gap = gameState.gapIndex;
    for (int32_t i = 0; i < 16; ++i) {
        if (i != gap && (i / 4 == gap / 4 || i % 4 == gap % 4)) {
            list.ids[list.count++] = static_cast<uint16_t>(IDC_TILE_FIRST + i);
        }
    }
    return list;
}

// Success when the game is the win of `before`'s position, recorded: one move more, solved, and the
// winning position the newest step of the history.
::testing::AssertionResult WonAndRecorded(const ObservedGame& before) {
    const ObservedGame after = ObserveGame();
    if (after.game.solved != 1) return ::testing::AssertionFailure() << "not solved";
    if (after.game.moveCount != before.game.moveCount + 1) {
        return ::testing::AssertionFailure() << after.game.moveCount << " moves, not " << before.game.moveCount + 1;
    }
    if (after.historyCount != before.historyCount + 1 || after.historyIndex != after.historyCount - 1) {
        return ::testing::AssertionFailure() << "history " << after.historyIndex << " of " << after.historyCount
                                             << ", not the newest of " << before.historyCount + 1;
    }
    const Snapshot& newest = history.historySlots[after.historyIndex];
    if (newest.board != after.game.board || newest.solved != 1 || newest.moveCount != after.game.moveCount) {
        return ::testing::AssertionFailure() << "the newest history step is not the win";
    }
    return ::testing::AssertionSuccess();
}

class ModalGuardTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, MainWindow());
        ASSERT_TRUE(folder.Made());
        folder.Join(L"foreign.qd", foreignFile);
        SaveRecord record = ValidRecord(5, 5, 5, 0);
        record.bytes[0] = 'q';  // a wrong magic: "Invalid save file format."
        foreign = record;
        ASSERT_TRUE(WriteFileBytes(foreignFile, foreign.bytes, SAVE_RECORD_SIZE));
        ASSERT_EQ(1, ListFolder(folder.Path(), files));
    }
    void TearDown() override {
        StopDrivingFileDialogs();
        saveFileFaults = SaveFileFaults{};
    }
    // Opens the box of `c`, with `before` run inside it just before it closes.
    void Open(const Opener& c, void (*before)()) {
        FileDialogStep steps[2] = {c.steps[0], c.steps[1]};
        steps[c.stepCount - 1].before = before;
        DriveFileDialogs(steps, c.stepCount);
        ResetBoxes();
        Command(c.command);
    }
    void StageGame(const Opener& c) {
        if (c.congratulation) {
            OneMoveFromSolvedWithHistory();
        } else {
            PlayGameWithHistory();
        }
    }
    // Success when the box of `c` ran its steps and no other box or dialog came.
    static ::testing::AssertionResult OnlyTheBox(const Opener& c) {
        const FileDialogRun& run = FileDialogResult();
        if (run.stepsDone != c.stepCount || run.unexpected != 0 || Boxes().count != c.stepCount) {
            return ::testing::AssertionFailure() << run.stepsDone << " of " << c.stepCount << " steps, "
                                                 << run.unexpected << " unexpected, " << Boxes().count
                                                 << " boxes";
        }
        return ::testing::AssertionSuccess();
    }
    TestFolder folder;
    SaveRecord foreign;
    wchar_t files[1024];
};

TEST_F(ModalGuardTest, EveryCommandButExitPostedIntoABoxChangesNothing) {
    RecordCommands();
    // A Save that ran would show its error box rather than write beside this exe.
    saveFileFaults.failWrite = true;
    int32_t boxesOpened = 0;
    DWORD slowestBoxMs = 0;
    const DWORD startedAt = GetTickCount();
    for (const Opener& c : OPENERS) {
        SCOPED_TRACE(c.name);
        StageGame(c);
        const CommandList commands = CommandsToPost();
        for (int32_t k = 0; k < commands.count; ++k) {
            const uint16_t id = commands.ids[k];
            SCOPED_TRACE(id);
            // Some 80 boxes and file dialogs open and close in this one test, without a pump of the
            // harness between them: each is a step done, so a slow machine is not taken for a hang,
            // while a box that never closes still is.
            NoteProgress();
            const DWORD boxStarted = GetTickCount();
            StageGame(c);
            const ObservedGame before = ObserveGame();
            posted = id;
            ResetCommands();
            Open(c, PostTheCommand);
            EXPECT_TRUE(OnlyTheBox(c));
            // It did reach the window: the command that opened the box, then the posted one.
            ASSERT_EQ(2, Commands().count);
            EXPECT_EQ(id, Commands().wParams[1]);
            if (c.congratulation) {
                EXPECT_TRUE(WonAndRecorded(before));
            } else {
                EXPECT_TRUE(SameGame(before, ObserveGame()));
            }
            EXPECT_TRUE(FileHolds(foreignFile, foreign.bytes, SAVE_RECORD_SIZE));
            wchar_t now[1024];
            ListFolder(folder.Path(), now);
            EXPECT_STREQ(files, now);
            ++boxesOpened;
            const DWORD boxMs = GetTickCount() - boxStarted;
            if (boxMs > slowestBoxMs) slowestBoxMs = boxMs;
        }
    }
    std::printf("%d boxes with a command posted into each in %lu ms, the slowest %lu ms\n", boxesOpened,
                static_cast<unsigned long>(GetTickCount() - startedAt), static_cast<unsigned long>(slowestBoxMs));
    std::fflush(stdout);
    // Once the box has gone, the same commands act again.
    PlayGameWithHistory();
    const int32_t moves = static_cast<int32_t>(gameState.moveCount);
    Command(IDM_UNDO);
    EXPECT_EQ(moves - 1, static_cast<int32_t>(gameState.moveCount));
    const FileDialogStep about[] = {{FileDialogAction::Answer, nullptr, IDOK, nullptr}};
    DriveFileDialogs(about);
    ResetBoxes();
    Command(IDM_ABOUT);
    ASSERT_EQ(1, Boxes().count);
    EXPECT_STREQ(L"Quadrillo Game\n\nDeveloped using Win32 API.", Boxes().boxes[0].text);
}

void PostUndo() { PostMessageW(MainWindow(), WM_COMMAND, IDM_UNDO, 0); }

// The winning move's history step is recorded once the congratulation has closed: an Undo that ran
// inside it would have left the game unsolved and recorded that in the win's place.
TEST_F(ModalGuardTest, AnUndoPostedIntoTheCongratulationKeepsTheWin) {
    const Opener& congratulation = OPENERS[4];
    ASSERT_TRUE(congratulation.congratulation);
    StageGame(congratulation);
    const ObservedGame before = ObserveGame();
    Open(congratulation, PostUndo);
    EXPECT_TRUE(OnlyTheBox(congratulation));
    EXPECT_TRUE(WonAndRecorded(before));

    // Undo and Redo step over the win as over any move.
    Command(IDM_UNDO);
    EXPECT_EQ(0, gameState.solved);
    EXPECT_EQ(before.game.board, gameState.board);
    Command(IDM_REDO);
    EXPECT_EQ(1, gameState.solved);
    EXPECT_EQ(before.game.moveCount + 1, gameState.moveCount);
}

int32_t elapsedBefore;
int32_t elapsedInside;

// Inside the box: the clock takes its tick, then Exit is posted.
void TickThenExit() {
    elapsedBefore = gameState.elapsedSeconds;
    AdvanceClock(3);
    elapsedInside = gameState.elapsedSeconds;
    PostMessageW(MainWindow(), WM_COMMAND, IDM_EXIT, 0);
}

TEST_F(ModalGuardTest, InsideEveryBoxTheClockCountsAndExitClosesTheWindow) {
    for (const Opener& c : OPENERS) {
        SCOPED_TRACE(c.name);
        DestroyMainWindow();
        ASSERT_NE(nullptr, MakeMainWindow());
        StageGame(c);
        Open(c, TickThenExit);
        EXPECT_EQ(c.stepCount, FileDialogResult().stepsDone);
        if (c.congratulation) {
            EXPECT_EQ(elapsedBefore, elapsedInside);  // a won game's clock stands
        } else {
            EXPECT_GE(elapsedInside, elapsedBefore + 3);
        }
        // Exit posts WM_CLOSE, which comes after the box's own close in the queue: the window goes
        // once the box has, by itself, and the quit follows with exit code 0.
        EXPECT_TRUE(PumpUntil([] { return QuitSeen(); }, 5000));
        EXPECT_FALSE(IsWindow(MainWindow()));
        EXPECT_EQ(0u, QuitCode());
    }
    // The fixture's own window for the rest.
    ASSERT_NE(nullptr, MakeMainWindow());
}

BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++*reinterpret_cast<int32_t*>(param);
    return TRUE;
}

int32_t CountChildren(HWND parent) {
    int32_t count = 0;
    EnumChildWindows(parent, CountChild, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Any program can send WM_CREATE to the window once more: it builds nothing and deals nothing.
TEST_F(ModalGuardTest, ASecondCreateChangesNothing) {
    PlayGameWithHistory();
    ASSERT_EQ(18, CountChildren(MainWindow()));
    const ObservedGame before = ObserveGame();
    const UiState ui = uiState;
    const HMENU menu = GetMenu(MainWindow());
    for (int32_t k = 0; k < 3; ++k) {
        CREATESTRUCTW create = {};
        EXPECT_EQ(0, SendMessageW(MainWindow(), WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)));
    }
    EXPECT_EQ(18, CountChildren(MainWindow()));
    EXPECT_TRUE(SameGame(before, ObserveGame()));
    EXPECT_EQ(menu, GetMenu(MainWindow()));
    EXPECT_EQ(ui.menuBar, uiState.menuBar);
    EXPECT_EQ(ui.accelerators, uiState.accelerators);
    EXPECT_EQ(ui.font, uiState.font);
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(ui.tileButtons[i], uiState.tileButtons[i]);
}

}  // namespace

// ModalGuardTest.cpp: commands that reach the main window while one of the program's boxes or dialogs
// is open (any other program can post them; the box's loop dispatches them): Save, Save As, Load,
// Load From and About do nothing at all, everything else goes on as before, and a win inside a box
// shows its one congratulation.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "FileDialogDriver.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "TestHooks.h"
#include "SaveRecord.h"
#include "SaveTestFiles.h"
#include "SaveTestGame.h"
#include "Shell.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

const uint16_t BOX_COMMANDS[] = {IDM_SAVE, IDM_SAVE_AS, IDM_LOAD, IDM_LOAD_FROM, IDM_ABOUT};

constexpr uint16_t WINNING_TILE = IDC_TILE_FIRST + 15;

// One move from solved, with the move before it in the history: the winning move itself is recorded
// only once its congratulation has closed, so an Undo inside that box goes back past it.
void OneMoveFromSolvedWithHistory() {
    const int32_t twoMoves[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15};
    PlaceBoard(twoMoves);
    Command(IDC_TILE_FIRST + 14);  // 14 slides left; 15 then wins
}

int32_t insideRuns = 0;

// Inside a box: each command that would open another does nothing: no box (a Save that ran would
// show one too, its write made to fail so that it cannot touch the default file), no change to the
// game.
void BoxCommandsDoNothing() {
    const ObservedGame before = ObserveGame();
    const int32_t boxes = Boxes().count;
    saveFileFaults.failWrite = true;
    for (uint16_t id : BOX_COMMANDS) {
        SCOPED_TRACE(id);
        SendMessageW(MainWindow(), WM_COMMAND, id, 0);
        EXPECT_EQ(boxes, Boxes().count);
        EXPECT_TRUE(SameGame(before, ObserveGame()));
    }
    saveFileFaults = SaveFileFaults{};
}

// Inside a box: tile clicks, Undo, Redo, Pause and the clock work as they always do.
void TheRestGoesOn() {
    const int32_t boxes = Boxes().count;
    const int32_t gap = gameState.gapIndex;
    const int32_t neighbour = gap % 4 == 0 ? gap + 1 : gap - 1;
    const uint32_t moves = gameState.moveCount;
    Command(static_cast<uint16_t>(IDC_TILE_FIRST + neighbour));
    EXPECT_EQ(moves + 1, gameState.moveCount);
    EXPECT_EQ(neighbour, gameState.gapIndex);
    EXPECT_TRUE(TilesMirrorBoard());
    Command(IDM_UNDO);
    EXPECT_EQ(gap, gameState.gapIndex);
    Command(IDM_REDO);
    EXPECT_EQ(neighbour, gameState.gapIndex);
    // The Undo rebases the clock on the calendar second it runs in; a slow machine may cross into
    // the next second or two before the tick, which then counts them as well.
    const int64_t undoneAt = CurrentUnixTime();
    Command(IDM_UNDO);
    const int32_t elapsed = gameState.elapsedSeconds;
    AdvanceClock(3);
    const int64_t tickedBy = CurrentUnixTime();
    EXPECT_GE(gameState.elapsedSeconds, elapsed + 3);
    EXPECT_LE(gameState.elapsedSeconds, elapsed + 3 + (tickedBy - undoneAt));
    Command(IDM_PAUSE);
    EXPECT_EQ(1, gameState.paused);
    Command(IDM_PAUSE);
    EXPECT_EQ(0, gameState.paused);
    EXPECT_NE(0u, gameState.clockTimer);
    EXPECT_EQ(boxes, Boxes().count);
}

void InsideAPlayingGame() {
    ++insideRuns;
    BoxCommandsDoNothing();
    TheRestGoesOn();
}

// Undo back to an unsolved state (the history may hold the solved one twice), then the moves that
// win again.
void UndoAndWinAgain() {
    for (int32_t undo = 0; undo < 4 && gameState.solved != 0; ++undo) Command(IDM_UNDO);
    ASSERT_EQ(0, gameState.solved);
    if (gameState.gapIndex == 13) Command(IDC_TILE_FIRST + 14);
    Command(WINNING_TILE);
    EXPECT_EQ(1, gameState.solved);
}

// Inside the congratulation: Undo and the winning click win again, without a second box.
void InsideTheCongratulation() {
    ++insideRuns;
    ASSERT_EQ(1, gameState.solved);
    BoxCommandsDoNothing();
    const int32_t boxes = Boxes().count;
    for (int32_t round = 0; round < 3; ++round) UndoAndWinAgain();
    EXPECT_EQ(boxes, Boxes().count);
}

wchar_t foreignFile[MAX_PATH];

struct Opener {
    const char* name;
    bool nearlySolved;  // the game one move from solved, and the winning click as the command
    uint16_t command;
    FileDialogStep steps[2];
    int32_t stepCount;
};

const Opener OPENERS[] = {
    {"About box", false, IDM_ABOUT, {{FileDialogAction::Answer, nullptr, IDOK, InsideAPlayingGame}}, 1},
    {"Save As dialog", false, IDM_SAVE_AS, {{FileDialogAction::Cancel, nullptr, 0, InsideAPlayingGame}}, 1},
    {"Load From dialog",
     false,
     IDM_LOAD_FROM,
     {{FileDialogAction::Cancel, nullptr, 0, InsideAPlayingGame}},
     1},
    {"error box of a load",
     false,
     IDM_LOAD_FROM,
     {{FileDialogAction::Choose, foreignFile, 0, nullptr},
      {FileDialogAction::Answer, nullptr, IDOK, InsideAPlayingGame}},
     2},
    {"congratulation",
     true,
     WINNING_TILE,
     {{FileDialogAction::Answer, nullptr, IDOK, InsideTheCongratulation}},
     1},
};

class ModalGuardTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, MainWindow());
        ASSERT_TRUE(folder.Made());
        folder.Join(L"foreign.qd", foreignFile);
        SaveRecord record = ValidRecord(5, 5, 5, 0);
        record.bytes[0] = 'q';  // a wrong magic: "Invalid save file format."
        ASSERT_TRUE(WriteFileBytes(foreignFile, record.bytes, SAVE_RECORD_SIZE));
    }
    void TearDown() override {
        StopDrivingFileDialogs();
        saveFileFaults = SaveFileFaults{};
    }
    TestFolder folder;
};

TEST_F(ModalGuardTest, InsideEveryBoxTheBoxCommandsDoNothingAndTheRestGoesOn) {
    for (const Opener& c : OPENERS) {
        SCOPED_TRACE(c.name);
        if (c.nearlySolved) {
            OneMoveFromSolvedWithHistory();
        } else {
            PlayGameWithHistory();
        }
        insideRuns = 0;
        DriveFileDialogs(c.steps, c.stepCount);
        ResetBoxes();
        Command(c.command);
        const FileDialogRun& run = FileDialogResult();
        EXPECT_EQ(c.stepCount, run.stepsDone);
        EXPECT_EQ(0, run.unexpected);
        EXPECT_EQ(c.stepCount, Boxes().count);
        EXPECT_EQ(1, insideRuns);

        // Once it has closed, a box command opens its box again.
        const FileDialogStep about[] = {{FileDialogAction::Answer, nullptr, IDOK, nullptr}};
        DriveFileDialogs(about);
        ResetBoxes();
        Command(IDM_ABOUT);
        EXPECT_EQ(1, FileDialogResult().stepsDone);
        ASSERT_EQ(1, Boxes().count);
        EXPECT_STREQ(L"Quadrillo Game\n\nDeveloped using Win32 API.", Boxes().boxes[0].text);
    }
}

void WinInsideTheBox() {
    ++insideRuns;
    OneMoveFromSolvedWithHistory();
    AdvanceClock(4);
    Command(WINNING_TILE);  // its congratulation opens here, inside the About box, and is answered
    EXPECT_EQ(1, gameState.solved);
}

TEST_F(ModalGuardTest, AWinningClickInsideABoxShowsItsOneCongratulation) {
    const FileDialogStep steps[] = {{FileDialogAction::Answer, nullptr, IDOK, WinInsideTheBox},
                                    {FileDialogAction::Answer, nullptr, IDOK, InsideTheCongratulation}};
    insideRuns = 0;
    DriveFileDialogs(steps);
    ResetBoxes();
    Command(IDM_ABOUT);
    EXPECT_EQ(2, FileDialogResult().stepsDone);
    EXPECT_EQ(0, FileDialogResult().unexpected);
    EXPECT_EQ(2, insideRuns);
    ASSERT_EQ(2, Boxes().count);
    EXPECT_STREQ(L"Quadrillo Game\n\nDeveloped using Win32 API.", Boxes().boxes[0].text);
    const std::wstring congratulation = Boxes().boxes[1].text;
    EXPECT_EQ(0u, congratulation.find(L"Congratulations! You solved the puzzle!")) << congratulation.size();
    EXPECT_EQ(BoxIcon::Information, Boxes().boxes[1].icon);
    EXPECT_EQ(1, gameState.solved);

    // After both have closed a win shows its box again.
    const FileDialogStep one[] = {{FileDialogAction::Answer, nullptr, IDOK, nullptr}};
    DriveFileDialogs(one);
    ResetBoxes();
    UndoAndWinAgain();
    EXPECT_EQ(1, FileDialogResult().stepsDone);
    EXPECT_EQ(1, Boxes().count);
}

}  // namespace

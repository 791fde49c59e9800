// AcceleratorTest.cpp: the six shortcuts, read back from the table and pressed through
// TranslateAcceleratorW, with the focus on the main window or on a tile button.
#include <gtest/gtest.h>

#include <windows.h>

#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "MessageLoop.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::Commands;
using w32test::MainWindow;
using w32test::PressAccelerator;

class AcceleratorTest : public w32test::MainWindowTest {
protected:
    AcceleratorTest() {
        // Save and load are recorded but kept from running: no dialog, no file.
        w32test::RecordCommands();
        for (uint16_t id : {IDM_SAVE, IDM_SAVE_AS, IDM_LOAD, IDM_LOAD_FROM}) w32test::SwallowCommand(id);
    }
};

// Gap at cell 15; cell 14 holds a tile of the gap's row.
const int32_t BOARD[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 0};

struct KeyCase {
    const char* name;
    WORD key;
    bool control;
    bool shift;
    int32_t command;  // 0: the key is no accelerator
};

// The six shortcuts first, in the order of the accelerator table, then keys that are none. Shift
// must match exactly: an entry without FSHIFT never fires with Shift down.
const KeyCase KEY_CASES[] = {
    {"Ctrl+S", 'S', true, false, IDM_SAVE},
    {"Ctrl+Shift+S", 'S', true, true, IDM_SAVE_AS},
    {"Ctrl+O", 'O', true, false, IDM_LOAD},
    {"Ctrl+Shift+O", 'O', true, true, IDM_LOAD_FROM},
    {"Ctrl+Z", 'Z', true, false, IDM_UNDO},
    {"Ctrl+Y", 'Y', true, false, IDM_REDO},
    {"S alone", 'S', false, false, 0},
    {"Shift+S", 'S', false, true, 0},
    {"Ctrl+Shift+Z", 'Z', true, true, 0},
    {"Ctrl+Shift+Y", 'Y', true, true, 0},
    {"Ctrl+N", 'N', true, false, 0},
    {"Ctrl+P", 'P', true, false, 0},
};

constexpr int32_t SHORTCUTS = 6;

// Each entry a virtual key with Ctrl (FVIRTKEY | FCONTROL, 9), and FSHIFT (13 then) for a Shift row.
TEST_F(AcceleratorTest, TableHoldsExactlyTheSixShortcutsInOrder) {
    ASSERT_NE(uiState.accelerators, nullptr);
    ASSERT_EQ(CopyAcceleratorTableW(uiState.accelerators, nullptr, 0), SHORTCUTS);
    ACCEL entries[SHORTCUTS + 2] = {};
    ASSERT_EQ(CopyAcceleratorTableW(uiState.accelerators, entries, SHORTCUTS + 2), SHORTCUTS);
    for (int32_t i = 0; i < SHORTCUTS; ++i) {
        const KeyCase& c = KEY_CASES[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.control && c.command != 0);
        EXPECT_EQ(entries[i].fVirt, c.shift ? 13 : 9);
        EXPECT_EQ(entries[i].key, c.key);
        EXPECT_EQ(entries[i].cmd, c.command);
    }
}

TEST_F(AcceleratorTest, EachKeyReachesItsCommandWhereverTheFocusIs) {
    // Two moves with the second undone: Undo and Redo both enabled, as the accelerator of a grayed
    // item sends no command. Each Ctrl+Z then goes back one move and the Ctrl+Y after it forward.
    w32test::PlaceBoard(BOARD);
    SendMessageW(MainWindow(), WM_COMMAND, 4014, 0);
    SendMessageW(MainWindow(), WM_COMMAND, 4015, 0);
    SendMessageW(MainWindow(), WM_COMMAND, IDM_UNDO, 0);
    ASSERT_EQ(history.historyIndex, 1);
    for (int32_t focus = 0; focus < 2; ++focus) {
        // Key messages go to the window with the focus; the command always reaches the main window.
        HWND target = focus == 0 ? MainWindow() : uiState.tileButtons[5];
        SetFocus(target);
        for (const KeyCase& c : KEY_CASES) {
            SCOPED_TRACE(testing::Message() << c.name << (focus == 0 ? " on the main window" : " on tile 5"));
            w32test::ResetCommands();
            const int32_t translated = PressAccelerator(target, c.key, c.control, c.shift);
            if (c.command == 0) {
                EXPECT_EQ(translated, 0);
                EXPECT_EQ(Commands().count, 0);
                continue;
            }
            EXPECT_NE(translated, 0);
            ASSERT_EQ(Commands().count, 1);
            EXPECT_EQ(LOWORD(Commands().wParams[0]), c.command);
            // The high word 1 marks a command that came from an accelerator.
            EXPECT_EQ(HIWORD(Commands().wParams[0]), 1);
        }
    }
}

TEST_F(AcceleratorTest, CtrlZAndCtrlYUndoAndRedoAMoveWithoutOpeningTheMenu) {
    w32test::PlaceBoard(BOARD);
    SendMessageW(MainWindow(), WM_COMMAND, 4014, 0);
    ASSERT_EQ(gameState.moveCount, 1u);
    SetFocus(uiState.tileButtons[0]);
    const Board afterMove = gameState.board;

    EXPECT_NE(PressAccelerator(uiState.tileButtons[0], 'Z', true, false), 0);
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(gameState.gapIndex, 15);
    EXPECT_EQ(history.historyIndex, 0);
    EXPECT_TRUE(w32test::TilesMirrorBoard());

    EXPECT_NE(PressAccelerator(uiState.tileButtons[0], 'Y', true, false), 0);
    EXPECT_EQ(gameState.moveCount, 1u);
    EXPECT_TRUE(gameState.board == afterMove);
    EXPECT_EQ(history.historyIndex, 1);
    EXPECT_TRUE(w32test::TilesMirrorBoard());
}

TEST_F(AcceleratorTest, AtTheEndsOfTheHistoryTheKeysAreTakenAndChangeNothing) {
    w32test::PlaceBoard(BOARD);
    // Redo at the newest state, Undo at the oldest: both items are grayed now. The key is still
    // consumed (not dispatched to the focused window), and the game stays as it is.
    for (WORD key : {static_cast<WORD>('Y'), static_cast<WORD>('Z')}) {
        SCOPED_TRACE(static_cast<char>(key));
        const Board before = gameState.board;
        EXPECT_NE(PressAccelerator(MainWindow(), key, true, false), 0);
        EXPECT_TRUE(gameState.board == before);
        EXPECT_EQ(history.historyIndex, 0);
        EXPECT_EQ(history.historyCount, 1);
    }
    // The commands themselves check the bounds, whatever the menu says.
    for (int32_t command : {IDM_UNDO, IDM_REDO}) {
        SendMessageW(MainWindow(), WM_COMMAND, static_cast<WPARAM>(command), 0);
        EXPECT_EQ(history.historyIndex, 0);
        EXPECT_EQ(gameState.moveCount, 0u);
    }
}

// Records the key messages that a tile button receives, to see which keys the loop dispatched.
WNDPROC tileProcedure = nullptr;
int32_t tileKeyDowns = 0;
WPARAM tileLastKey = 0;

LRESULT CALLBACK RecordingTileProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        ++tileKeyDowns;
        tileLastKey = wParam;
    }
    return CallWindowProcW(tileProcedure, window, message, wParam, lParam);
}

TEST_F(AcceleratorTest, ProgramLoopTranslatesKeysForAFocusedTileAndEndsWithExitCodeZero) {
    w32test::PlaceBoard(BOARD);
    SendMessageW(MainWindow(), WM_COMMAND, 4014, 0);
    HWND tile = uiState.tileButtons[3];
    SetFocus(tile);
    tileKeyDowns = 0;
    tileProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tile, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingTileProc)));

    // The keys as a keyboard would queue them for the focused tile, then a close: the program's
    // own loop must undo the move, hand the tile only the key that is no shortcut, and return 0.
    w32test::HoldModifiers(true, false);
    PostMessageW(tile, WM_KEYDOWN, 'Z', 1);
    PostMessageW(tile, WM_KEYDOWN, 'Q', 1);
    PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
    const int exitCode = RunMessageLoop(MainWindow());
    w32test::RestoreKeyboard();
    w32test::NoteQuit(static_cast<WPARAM>(exitCode));

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(IsWindow(MainWindow()));
    EXPECT_EQ(gameState.moveCount, 0u) << "Ctrl+Z did not reach Undo";
    EXPECT_EQ(tileKeyDowns, 1);
    EXPECT_EQ(tileLastKey, static_cast<WPARAM>('Q'));
    EXPECT_EQ(uiState.accelerators, nullptr);
}

}  // namespace

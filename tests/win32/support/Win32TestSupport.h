// Win32TestSupport.h: the in-process Win32 tests' GoogleTest layer over the harness: the fixture
// that makes and destroys the real main window per test, and readers of what the player sees that
// answer with a ::testing::AssertionResult.
//
// Typical use:
//
//     class MenuTest : public MainWindowTest {};           // window made before, destroyed after
//     TEST_F(MenuTest, About) {
//         SendMessageW(MainWindow(), WM_COMMAND, IDM_ABOUT, 0);   // the box is caught and closed
//         ASSERT_EQ(Boxes().count, 1);
//         EXPECT_STREQ(Boxes().boxes[0].text, L"...");
//     }
//
// The window, the pumps, the box catcher, the watchdog, the keys and the command recorder are the
// harness's (GoogleTest-free, shared with the benchmarks); this header brings them all in.
#pragma once
#include <windows.h>
#include <cstdint>

#include <gtest/gtest.h>

#include "BoxCatcher.h"
#include "CommandRecorder.h"
#include "Keys.h"
#include "MainWindowHarness.h"
#include "Watchdog.h"

namespace w32test {

// ---- Acting as the player -------------------------------------------------------------------------
// Sends WM_COMMAND to the main window as a menu item or an accelerator sends it; a button's click
// carries BN_CLICKED in the high word and the button in lParam. Returns what the window procedure
// returned. Nothing is pumped afterwards, so no clock tick can come in between the command and what
// the test reads next (ticks do come in while a box or dialog is open).
LRESULT Command(WPARAM wParam, LPARAM lParam = 0);

// ---- Reading what the player sees ---------------------------------------------------------------
// Success when tile button i shows cell i of gameState.board ("%d", "" for the gap) and is enabled
// exactly when the cell is a tile and the game is not paused.
::testing::AssertionResult TilesMirrorBoard();
// Puts a board on the live game as a fresh start would (moveCount 0, flags 0, elapsed 0, clock
// origin now), refreshes all tiles and resets the history to it. `cells` holds 0..15 once each.
// It repeats StartGame's steps after the shuffle, in StartGame's order, because the program has no
// way to start from a chosen board: StartGame deals from the seed, and no seed can be asked for a
// given board. Those steps are effects on the window, the timer and the history, not a pure
// function the core could hand out. ControlsTest checks that the two leave the same game.
void PlaceBoard(const int32_t (&cells)[16]);
// Position and size of a child window in its parent's client coordinates.
RECT ChildRect(HWND child);
// GetMenuStringW(menu, item, flags) into `out`; returns the length (0 when there is none).
int32_t MenuText(HMENU menu, UINT item, UINT flags, wchar_t (&out)[128]);
// A window's text, at most 127 characters.
int32_t WindowText(HWND window, wchar_t (&out)[128]);
// Whether the menu bar's item `id` (Undo, Redo) is grayed.
bool Grayed(UINT id);
// Success when the Pause item reads `expected` ("Pause" or "Resume") and is still what the player
// chooses: the third item of the File popup, with its id, a plain enabled string.
::testing::AssertionResult PauseItemReads(const wchar_t* expected);

// ---- The message boxes caught since ResetBoxes --------------------------------------------------
// Success when they are exactly one: `text` with the caption "Quadrillo", the `icon` and only an
// OK button, owned by the main window.
::testing::AssertionResult ShowedOnlyBox(const wchar_t* text, BoxIcon icon);
// ShowedOnlyBox with the error icon: how every failed command tells the player.
::testing::AssertionResult ShowedOnlyError(const wchar_t* text);
// Success when there has been none.
::testing::AssertionResult ShowedNoBox();

// ---- Fixture -------------------------------------------------------------------------------------
// Installs the box catcher and makes the main window (asserting it exists) in its constructor;
// destroys the window, stops recording commands and uninstalls the catcher in its destructor.
// Tests that need another show command can call DestroyMainWindow() and MakeMainWindow(cmd)
// themselves. The watchdog needs no fixture: the test programs' main (TestMain.cpp) arms it for
// every test.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;
};

}  // namespace w32test

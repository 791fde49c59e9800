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

// ---- Reading what the player sees ---------------------------------------------------------------
// Success when tile button i shows cell i of gameState.board ("%d", "" for the gap) and is enabled
// exactly when the cell is a tile and the game is not paused.
::testing::AssertionResult TilesMirrorBoard();
// Puts a board on the live game as a fresh start would (moveCount 0, flags 0, elapsed 0, clock
// origin now), refreshes all tiles and resets the history to it. `cells` holds 0..15 once each.
void PlaceBoard(const int32_t (&cells)[16]);
// Position and size of a child window in its parent's client coordinates.
RECT ChildRect(HWND child);
// GetMenuStringW(menu, item, flags) into `out`; returns the length (0 when there is none).
int32_t MenuText(HMENU menu, UINT item, UINT flags, wchar_t (&out)[128]);
// A window's text, at most 127 characters.
int32_t WindowText(HWND window, wchar_t (&out)[128]);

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

// Readers.cpp: reading what the player sees (tile texts and states, child rectangles, menu texts
// and states), placing a chosen board on the live game, and the command a player's click sends.
#include "Clock.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "Shell.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace w32test {

// Checks the screen against gameState by asking the real windows and menus for their texts and
// states; each check returns an AssertionResult that names the first mismatch. A command goes in
// through SendMessageW, which returns only when the window procedure has handled it, so a test may
// read the outcome on its next line. PlaceBoard goes the other way: it writes a position into the
// live game, then brings tiles, clock, menu and history into line with it.
LRESULT Command(WPARAM wParam, LPARAM lParam) { return SendMessageW(MainWindow(), WM_COMMAND, wParam, lParam); }

::testing::AssertionResult TilesMirrorBoard() {
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t value = gameState.board[i];
        wchar_t expected[8] = {};
        // A gap is 0 on the board and keeps the empty string as its expected text, so a tile that
        // shows "0" fails.
        if (value != 0) wsprintfW(expected, L"%d", value);
        wchar_t shown[128];
        WindowText(uiState.tileButtons[i], shown);
        if (lstrcmpW(shown, expected) != 0) {
            return ::testing::AssertionFailure()
                   << "tile " << i << " shows \"" << shown << "\", the board holds " << value;
        }
        // Pausing disables the tiles without changing their texts: a cell holding 6 must still
        // read "6" while paused, but be disabled. The gap is disabled in either state.
        const bool enabled = IsWindowEnabled(uiState.tileButtons[i]) != FALSE;
        const bool wanted = value != 0 && gameState.paused == 0;
        if (enabled != wanted) {
            return ::testing::AssertionFailure() << "tile " << i << " (value " << value << ") is "
                                                 << (enabled ? "enabled" : "disabled")
                                                 << (gameState.paused ? " while paused" : "");
        }
    }
    return ::testing::AssertionSuccess();
}

// StartGame's steps after its shuffle (see the header for why they are repeated here).
void PlaceBoard(const int32_t (&cells)[16]) {
    // Fields not set below stay zero, so the placed game starts with no moves and no elapsed time.
    Snapshot position = {};
    for (int32_t i = 0; i < BOARD_CELLS; ++i) position.board[i] = cells[i];
    position.gapIndex = FindGap(position.board);
    ApplySnapshot(position);
    gameState.initialBoard = position.board;
    RefreshAllTiles();
    // The origin is set before the timer starts, so no tick can count from the previous game's
    // start.
    gameState.startTime = CurrentUnixTime();
    StartClockTimer();
    UpdatePauseItem();
    ResetHistory();
}

RECT ChildRect(HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    // A RECT is laid out as two POINTs, hence the count of 2: both corners go from screen to the
    // parent's client coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int32_t MenuText(HMENU menu, UINT item, UINT flags, wchar_t (&out)[128]) {
    // Emptied first, so that a failed call leaves an empty string to compare and not uninitialised
    // characters.
    out[0] = 0;
    return GetMenuStringW(menu, item, out, 128, flags);
}

int32_t WindowText(HWND window, wchar_t (&out)[128]) {
    out[0] = 0;
    return GetWindowTextW(window, out, 128);
}

// GetMenuState gives -1, all bits set, for an id that the menu lacks, so a missing item also reads
// as grayed.
bool Grayed(UINT id) { return (GetMenuState(uiState.menuBar, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

::testing::AssertionResult PauseItemReads(const wchar_t* expected) {
    wchar_t text[128];
    MenuText(uiState.fileMenu, IDM_PAUSE, MF_BYCOMMAND, text);
    // The relabelled item stays the third of the File popup, with its id, enabled.
    wchar_t third[128];
    MenuText(uiState.fileMenu, 2, MF_BYPOSITION, third);
    if (lstrcmpW(text, expected) != 0 || lstrcmpW(third, expected) != 0) {
        return ::testing::AssertionFailure() << "Pause item reads \"" << text << "\", third item \""
                                             << third << "\", not \"" << expected << "\"";
    }
    if (GetMenuItemID(uiState.fileMenu, 2) != IDM_PAUSE) {
        return ::testing::AssertionFailure() << "third item has id " << GetMenuItemID(uiState.fileMenu, 2);
    }
    // MF_STRING is 0, so this equality demands that no flag at all is set: not grayed, not
    // disabled, not checked.
    if (GetMenuState(uiState.fileMenu, 2, MF_BYPOSITION) != MF_STRING) {
        return ::testing::AssertionFailure() << "state " << GetMenuState(uiState.fileMenu, 2, MF_BYPOSITION);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace w32test

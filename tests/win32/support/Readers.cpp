// Readers.cpp: reading what the player sees (tile texts and states, child rectangles, menu texts)
// and placing a chosen board on the live game.
#include "Clock.h"
#include "GameState.h"
#include "History.h"
#include "Shell.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace w32test {

::testing::AssertionResult TilesMirrorBoard() {
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t value = gameState.board[i];
        wchar_t expected[8] = {};
        if (value != 0) wsprintfW(expected, L"%d", value);
        wchar_t shown[128];
        WindowText(uiState.tileButtons[i], shown);
        if (lstrcmpW(shown, expected) != 0) {
            return ::testing::AssertionFailure()
                   << "tile " << i << " shows \"" << shown << "\", the board holds " << value;
        }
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

void PlaceBoard(const int32_t (&cells)[16]) {
    Snapshot position = {};
    for (int32_t i = 0; i < BOARD_CELLS; ++i) position.board[i] = cells[i];
    position.gapIndex = FindGap(position.board);
    ApplySnapshot(position);
    gameState.initialBoard = position.board;
    RefreshAllTiles();
    gameState.startTime = CurrentUnixTime();
    StartClockTimer();
    UpdatePauseItem();
    ResetHistory();
}

RECT ChildRect(HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int32_t MenuText(HMENU menu, UINT item, UINT flags, wchar_t (&out)[128]) {
    out[0] = 0;
    return GetMenuStringW(menu, item, out, 128, flags);
}

int32_t WindowText(HWND window, wchar_t (&out)[128]) {
    out[0] = 0;
    return GetWindowTextW(window, out, 128);
}

}  // namespace w32test

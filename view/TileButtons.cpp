// TileButtons.cpp: the board mirrored onto the tile buttons' window texts and enabled states.
#include "TileButtons.h"

#include <windows.h>

#include "GameState.h"
#include "UiState.h"

static_assert(sizeof(uiState.tileButtons) / sizeof(uiState.tileButtons[0]) == BOARD_CELLS,
              "one tile button per board cell");

namespace {

// wsprintfW is told no buffer size (it stops only at its own limit of 1,024 bytes): the buffer
// holds "%d" of any int32 ("-2147483648" and its terminator), so even a cell outside 1..15 could
// never write past it.
constexpr int32_t TILE_TEXT_CAPACITY = 12;

}  // namespace

void RefreshTile(int32_t i) {
    if (i < 0 || i >= BOARD_CELLS) {
        return;
    }
    const HWND button = uiState.tileButtons[i];
    const int32_t value = gameState.board[i];
    if (value != 0) {
        wchar_t text[TILE_TEXT_CAPACITY];
        wsprintfW(text, L"%d", value);
        SetWindowTextW(button, text);
        // A pause disables every tile; a slide while paused cannot happen, but a refresh must not
        // undo the pause either.
        if (gameState.paused == 0) {
            EnableWindow(button, TRUE);
        }
    } else {
        SetWindowTextW(button, L"");
        EnableWindow(button, FALSE);
    }
}

void RefreshAllTiles() {
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        RefreshTile(i);
        // SW_SHOWNA: showing a button must not take the activation (or the focus) from anything.
        ShowWindow(uiState.tileButtons[i], SW_SHOWNA);
    }
    // A new or restored game changes both counters at once.
    RepaintMovesLabel();
    RepaintTimeLabel();
}

void SetTilesEnabled(bool enabled) {
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        // The gap can never be clicked, paused or not.
        const bool enable = enabled && gameState.board[i] != 0;
        EnableWindow(uiState.tileButtons[i], enable ? TRUE : FALSE);
    }
}

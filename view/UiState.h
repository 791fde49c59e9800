// UiState.h: the handles of the main window and its controls, and the grid geometry.
#pragma once
#include <windows.h>
#include <cstdint>
#include "Board.h"

struct UiState {
    HWND mainWindow;
    HMENU menuBar;
    HMENU fileMenu;
    HACCEL accelerators;
    HFONT font;
    HWND movesLabel;
    HWND timeLabel;
    HWND tileButtons[BOARD_CELLS];
    RECT gridRect;
    int32_t tileWidth;
    int32_t tileHeight;
};

// Zero at program start; filled by WM_CREATE of the main window.
extern UiState uiState;

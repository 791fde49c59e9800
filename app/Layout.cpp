// Layout.cpp: the layout of the labels and the tile grid, recomputed from scratch on every WM_SIZE.
#include "Layout.h"
#include <windows.h>
#include "Board.h"
#include "UiState.h"

int32_t TileExtent(int32_t gridExtent) {
    const int32_t usable = gridExtent - 2 > 0 ? gridExtent - 2 : 0;
    // One pixel between neighbouring tiles. C++ division truncates toward zero, so a dividend of
    // -3..-1 gives 0, raised to 1 below.
    const int32_t extent = (usable - (BOARD_SIDE - 1)) / BOARD_SIDE;
    return extent < 1 ? 1 : extent;
}

void LayoutControls() {
    // Zeroed first: before WM_CREATE stores the window, GetClientRect fails and writes nothing.
    RECT client = {};
    GetClientRect(uiState.mainWindow, &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;

    MoveWindow(uiState.movesLabel, 10, 8, 120, 18, TRUE);
    // Mirrors the Moves label: 10 pixels from the right edge. Narrow windows let the two overlap.
    MoveWindow(uiState.timeLabel, width - 170, 8, 160, 18, TRUE);

    uiState.gridRect = RECT{0, GRID_TOP, width, height};
    uiState.tileWidth = TileExtent(width);
    uiState.tileHeight = TileExtent(height - GRID_TOP);

    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        const int32_t x = uiState.gridRect.left + 1 + (uiState.tileWidth + 1) * (i % BOARD_SIDE);
        const int32_t y = uiState.gridRect.top + 1 + (uiState.tileHeight + 1) * (i / BOARD_SIDE);
        MoveWindow(uiState.tileButtons[i], x, y, uiState.tileWidth, uiState.tileHeight, TRUE);
    }
}

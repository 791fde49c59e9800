// Layout.h: places the labels along the top and the 4 x 4 tile grid in the rest of the client area.
#pragma once
#include <cstdint>

// Top of the board area in client pixels: the labels' strip lies above it.
constexpr int32_t GRID_TOP = 32;

// Size of one tile along a grid dimension of `gridExtent` pixels: a one-pixel margin before each
// of the four tiles and one after, never less than 1.
int32_t TileExtent(int32_t gridExtent);
// From the main window's client size as it is now, not from a WM_SIZE's parameters: any caller
// gets the one layout of the window as it stands.
void LayoutControls();

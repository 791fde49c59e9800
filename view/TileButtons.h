// TileButtons.h: the 16 tile buttons as a mirror of the board (texts and enabled states).
//
// RefreshTile, RefreshAllTiles and SetTilesEnabled are declared in the core's Shell.h and
// defined here on Win32; the buttons are uiState.tileButtons, cell i on button i.
#pragma once
#include "Shell.h"

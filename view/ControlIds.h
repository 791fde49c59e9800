// ControlIds.h: control identifiers of the tile buttons and status labels, shared by view and app.
#pragma once
#include <cstdint>

// Tile button i carries IDC_TILE_FIRST + i, so a click's WM_COMMAND names its cell directly.
constexpr uint16_t IDC_TILE_FIRST = 4000;
constexpr uint16_t IDC_MOVES_LABEL = 5001;
constexpr uint16_t IDC_TIME_LABEL = 5002;

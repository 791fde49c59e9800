// TileDrawing.h: owner drawing of a tile button, a rounded box with its number.
#pragma once
#include <windows.h>
#include <cstdint>

// Paints the whole button of a WM_DRAWITEM (CtlType ODT_BUTTON) from its window text and item
// state: disabled, then pressed, then normal colours; the focus rectangle only on an enabled tile.
// Leaves the device context holding the objects it held before (its text colour and background
// mode stay as set for the number).
void DrawTile(const DRAWITEMSTRUCT& item);

// RoundRect filled with `fill` and outlined with a one-pixel solid `border` pen, corners rounded
// by a corner x corner ellipse. The brush and pen are selected out and deleted before it returns.
void FillRoundedBox(HDC dc, const RECT& rect, COLORREF fill, COLORREF border, int32_t corner);

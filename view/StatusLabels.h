// StatusLabels.h: the owner-drawn Moves and Time labels above the board.
//
// RepaintMovesLabel and RepaintTimeLabel are declared in the core's Shell.h and defined here.
#pragma once
#include <windows.h>

#include "Shell.h"

// Paints a label of a WM_DRAWITEM (CtlType ODT_STATIC) from the live game: id IDC_MOVES_LABEL
// shows the move count at the left, any other id the clock at the right. Black text on the window
// colour; the UI font (if any) is selected only while drawing.
void DrawStatusLabel(const DRAWITEMSTRUCT& item);

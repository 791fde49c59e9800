// Ids.h: every menu command, control and resource identifier, read by the code and by res/quadrillo.rc.
// Resource compilers read this file through the C preprocessor: plain #define lines only, and an
// include guard, as a resource compiler need not know #pragma once. It lives with the view, the
// lowest floor that uses an id (the labels draw by theirs); the clock timer's id is the core's own
// (GameState.h), since the core includes nothing of the shell.
#ifndef QUADRILLO_IDS_H
#define QUADRILLO_IDS_H

// Menu commands: File, Edit and Help items, and the accelerators that share their ids.
#define IDM_NEW 1001
#define IDM_RESTART 1002
#define IDM_PAUSE 1003
#define IDM_SAVE 1004
#define IDM_LOAD 1005
#define IDM_EXIT 1006
#define IDM_UNDO 1007
#define IDM_REDO 1008
#define IDM_SAVE_AS 1014
#define IDM_LOAD_FROM 1015
#define IDM_ABOUT 2001

// Tile button i carries IDC_TILE_FIRST + i, so a click's WM_COMMAND names its cell directly.
#define IDC_TILE_FIRST 4000
#define IDC_MOVES_LABEL 5001
#define IDC_TIME_LABEL 5002

// The icon group that res/quadrillo.rc binds and the window class loads.
#define IDI_QUADRILLO 101

#endif

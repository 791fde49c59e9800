// Menus.h: the menu bar with its File, Edit and Help popups, built in code.
#pragma once
#include <windows.h>

// Only the bar and the File popup are kept (uiState): the Pause item's text is changed through the
// popup, and Undo and Redo are reached through the bar by their ids.
void CreateMainMenu(HWND window);

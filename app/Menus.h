// Menus.h: the menu bar with its File, Edit and Help popups, built in code.
#pragma once
#include <windows.h>

// Builds the bar and the three popups, keeps the bar and the File popup in uiState, attaches the bar.
void CreateMainMenu(HWND window);

// MainWindow.h: the main window's class, creation, procedure and the program's message loop.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// RegisterClassW of "QuadrilloWinOwnerDraw"; 0 on failure.
ATOM RegisterMainWindowClass(HINSTANCE instance);
// CreateWindowExW of the main window; WM_CREATE has built the UI and dealt a game when it returns.
HWND CreateMainWindow(HINSTANCE instance);
// GetMessageW until WM_QUIT, accelerators first; returns WM_QUIT's wParam.
int RunMessageLoop(HWND mainWindow);

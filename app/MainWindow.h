// MainWindow.h: the main window's class, its creation and its procedure.
#pragma once
#include <windows.h>

// The window class of the one main window; other processes find the game's window by it.
inline constexpr wchar_t MAIN_CLASS_NAME[] = L"QuadrilloWinOwnerDraw";

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// RegisterClassW of MAIN_CLASS_NAME; 0 on failure.
ATOM RegisterMainWindowClass(HINSTANCE instance);
// CreateWindowExW of the main window; WM_CREATE has built the UI and dealt a game when it returns.
HWND CreateMainWindow(HINSTANCE instance);

// MainWindow.h: the main window's class, its creation and its procedure.
#pragma once
#include <windows.h>

// The window class of the one main window; other processes find the game's window by it.
inline constexpr wchar_t MAIN_CLASS_NAME[] = L"QuadrilloWinOwnerDraw";

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// 0 on failure, as when the class is already registered.
ATOM RegisterMainWindowClass(HINSTANCE instance);
// When it returns, WM_CREATE has built the UI and dealt a game: the window is in play before it
// is first shown.
HWND CreateMainWindow(HINSTANCE instance);

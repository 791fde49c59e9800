// MessageLoop.h: the program's message loop and the one step it takes for every message.
#pragma once
#include <windows.h>

// One retrieved message as the loop treats it: TranslateAcceleratorW(mainWindow,
// uiState.accelerators, message), and only if that returns 0, TranslateMessage and
// DispatchMessageW. The table is read from uiState on every call.
void HandleLoopMessage(HWND mainWindow, MSG& message);
// GetMessageW until WM_QUIT, each message through HandleLoopMessage; returns WM_QUIT's wParam.
int RunMessageLoop(HWND mainWindow);

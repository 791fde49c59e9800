// MessageLoop.h: the program's message loop and the one step it takes for every message.
#pragma once
#include <windows.h>

// One turn of the loop, apart from it so that the tests' pumps take the program's very step.
// Shortcuts are translated for the main window whichever control has the focus, and a key that
// was one is not dispatched to that control.
void HandleLoopMessage(HWND mainWindow, MSG& message);
// Returns the exit code that WM_QUIT carries: the program's own.
int RunMessageLoop(HWND mainWindow);

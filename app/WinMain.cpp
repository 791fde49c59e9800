// WinMain.cpp: the program's entry point: register, create and show the main window, run the loop.
#include <windows.h>
#include "DllSearch.h"
#include "MainWindow.h"
#include "MessageLoop.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can load a library: the file dialogs' comdlg32 and the shell libraries it
    // pulls in by bare name would otherwise be looked for beside the exe first, in whatever folder
    // it was unpacked into. What the search became is not shown: the game runs either way.
    HardenDllSearch();
    // Nothing is shown on either failure: without a window there is no owner for a message box.
    if (RegisterMainWindowClass(instance) == 0) return 0;
    HWND window = CreateMainWindow(instance);
    if (window == nullptr) return 0;
    // The game is already dealt here (WM_CREATE), so the first paint shows a board in play.
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunMessageLoop(window);
}

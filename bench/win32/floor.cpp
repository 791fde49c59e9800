// floor.cpp: the least Win32 window program, the yardstick quadrillo.exe's start-up is measured against.
//
// It does only what any window program must: register a class, create and show one window the size
// of the game's, and run a GetMessageW loop, so that it answers a sent message once shown and ends
// with exit code 0 on WM_CLOSE, as the game does.
#include <windows.h>
#include "FloorWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    if (RegisterFloorClass(instance) == 0) return 0;
    HWND window = CreateFloorWindow(instance);
    if (window == nullptr) return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// FloorWindow.h: the least main window, shared by floor.exe and the in-process start-up breakdown.
//
// A class with the game's class style, cursor and background, and one window of the game's style and
// outer size; closing it ends the message loop with 0, as the game's does.
#pragma once
#include <windows.h>

inline LRESULT CALLBACK FloorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

inline ATOM RegisterFloorClass(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FloorWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = L"QuadrilloFloor";
    return RegisterClassW(&windowClass);
}

inline HWND CreateFloorWindow(HINSTANCE instance) {
    return CreateWindowExW(0, L"QuadrilloFloor", L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 280, 360, nullptr, nullptr, instance, nullptr);
}

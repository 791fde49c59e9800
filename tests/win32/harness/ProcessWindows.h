// ProcessWindows.h: finding a top-level window by its process, its program file, its class and its
// title, in this process or in another (the calls used work across processes).
#pragma once
#include <windows.h>
#include <string>

namespace w32test {

// Which window to look for: every field that is set must match.
struct WindowQuery {
    DWORD processId;           // 0: any process
    const wchar_t* exePath;    // nullptr: any; else the image of the window's process, the two
                               // compared as full paths, case-insensitively
    const wchar_t* className;  // nullptr: any class
    const wchar_t* title;      // nullptr: any title
    bool visibleOnly;          // only a window with WS_VISIBLE (IsWindowVisible)
};

// The first top-level window (in EnumWindows order) that matches; NULL when there is none.
HWND FindTopLevelWindow(const WindowQuery& query);
// Looks again every `pollMs` until a window matches (returned), `timeoutMs` have passed or, when
// `process` is given, the process has ended (NULL). A caller that measures how soon a window
// appears polls often; one that only waits, seldom, so as not to compete with the program it waits
// for (both need the wine server).
HWND WaitForTopLevelWindow(const WindowQuery& query, DWORD timeoutMs, DWORD pollMs,
                           HANDLE process = nullptr);
// The window's class name ("#32770" for a message box or a dialog), in this process or another.
std::wstring ClassOf(HWND window);

}  // namespace w32test

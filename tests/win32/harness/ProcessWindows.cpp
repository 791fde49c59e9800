// ProcessWindows.cpp: the one search for a program's top-level window, by EnumWindows.
#include "ProcessWindows.h"
#include <cstdint>

namespace w32test {
namespace {

// A program may run from a folder deeper than MAX_PATH (the save tests start one at 1,000 characters).
constexpr int32_t PATH_CAPACITY = 4096;

bool SamePath(const wchar_t* a, const wchar_t* b) {
    wchar_t fullA[PATH_CAPACITY] = {};
    wchar_t fullB[PATH_CAPACITY] = {};
    GetFullPathNameW(a, PATH_CAPACITY, fullA, nullptr);
    GetFullPathNameW(b, PATH_CAPACITY, fullB, nullptr);
    return lstrcmpiW(fullA, fullB) == 0;
}

// The program file of the process that owns the window; empty when it cannot be read.
void ImageOf(DWORD processId, wchar_t (&path)[PATH_CAPACITY]) {
    path[0] = 0;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return;
    DWORD size = PATH_CAPACITY;
    if (!QueryFullProcessImageNameW(process, 0, path, &size)) path[0] = 0;
    CloseHandle(process);
}

struct Search {
    const WindowQuery* query;
    HWND found;
};

// The cheap tests first: this runs for every top-level window of the desktop on every look.
bool Matches(HWND window, const WindowQuery& query) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (query.processId != 0 && owner != query.processId) return false;
    if (query.className != nullptr) {
        wchar_t className[128] = {};
        GetClassNameW(window, className, 128);
        if (lstrcmpW(className, query.className) != 0) return false;
    }
    if (query.title != nullptr) {
        wchar_t title[512] = {};
        GetWindowTextW(window, title, 512);
        if (lstrcmpW(title, query.title) != 0) return false;
    }
    if (query.visibleOnly && !IsWindowVisible(window)) return false;
    if (query.exePath != nullptr) {
        wchar_t image[PATH_CAPACITY];
        ImageOf(owner, image);
        if (!SamePath(image, query.exePath)) return false;
    }
    return true;
}

BOOL CALLBACK Look(HWND window, LPARAM param) {
    Search& search = *reinterpret_cast<Search*>(param);
    if (!Matches(window, *search.query)) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

HWND FindTopLevelWindow(const WindowQuery& query) {
    Search search = {&query, nullptr};
    EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopLevelWindow(const WindowQuery& query, DWORD timeoutMs, DWORD pollMs, HANDLE process) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND found = FindTopLevelWindow(query);
        if (found != nullptr) return found;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        if (process != nullptr) {
            if (WaitForSingleObject(process, pollMs) == WAIT_OBJECT_0) return nullptr;
        } else {
            Sleep(pollMs);
        }
    }
}

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

}  // namespace w32test

// SystemLibrary.cpp: System32's libraries by their full path where the loader cannot be told so.
#include "SystemLibrary.h"

HMODULE LoadSystemLibrary(const wchar_t* name, bool skipSearchFlag) {
    if (!skipSearchFlag) {
        const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module != nullptr) return module;
    }
    // Before Windows 8, and on Windows 7 without its loader update, that flag is unknown and the call
    // fails with ERROR_INVALID_PARAMETER. The full path then names the same file, and with
    // LOAD_WITH_ALTERED_SEARCH_PATH the libraries it imports are looked for in its folder first
    // rather than beside the executable.
    wchar_t path[MAX_PATH];
    const UINT nameLength = static_cast<UINT>(lstrlenW(name));
    const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
    // 0 on failure; more than fits when the buffer was too small.
    if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) return nullptr;
    path[folderLength] = L'\\';
    path[folderLength + 1] = 0;
    lstrcatW(path, name);
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

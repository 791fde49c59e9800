// SystemLibrary.h: loading a library of Windows' own from System32 and nowhere else.
#pragma once
#include <windows.h>

// Loads System32's `name` (a bare file name such as L"comdlg32.dll"); null when it cannot be had.
// A library of that name planted beside the executable or in the current directory is never the
// one loaded. `skipSearchFlag` takes the way of systems that do not know LOAD_LIBRARY_SEARCH_SYSTEM32
// at once (for the tests).
HMODULE LoadSystemLibrary(const wchar_t* name, bool skipSearchFlag);

// GetProcAddress as the function type the caller names; null where `module` is null or lacks it.
template <typename Function>
Function FindLibraryFunction(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    // By way of void(*)(), the one pointer type that converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// FileDialogs.cpp: the file dialogs, with comdlg32 loaded only when a dialog is first wanted.
#include "FileDialogs.h"
#include <cstring>
#include "ModalWindows.h"
#include "TestHooks.h"

FileDialogFaults fileDialogFaults;

namespace {

const wchar_t COMMON_DIALOGS_NAME[] = L"comdlg32.dll";

// Two pairs of description and pattern; the literal's own terminator makes the closing double NUL.
const wchar_t FILTER[] = L"Quadrillo Save (*.qd)\0*.qd\0All Files (*.*)\0*.*\0";

using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

// comdlg32 is not imported: it pulls in the shell's libraries, which would slow every start-up for a
// dialog most sessions never open. Once loaded it stays for the rest of the run, since a dialog may
// leave threads or hooks of its own behind.
HMODULE commonDialogs;

// System32 only: a comdlg32.dll planted beside the executable or in the current directory is never
// loaded.
HMODULE LoadCommonDialogs() {
    if (!fileDialogFaults.failSystem32Search) {
        const HMODULE module =
            LoadLibraryExW(COMMON_DIALOGS_NAME, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module != nullptr) return module;
    }
    // Before Windows 8, and on Windows 7 without its loader update, that flag is unknown and the call
    // fails with ERROR_INVALID_PARAMETER. The full path then names the same file, and with
    // LOAD_WITH_ALTERED_SEARCH_PATH the libraries it imports are looked for in its folder first
    // rather than beside the executable.
    wchar_t path[MAX_PATH];
    constexpr UINT nameLength = sizeof(COMMON_DIALOGS_NAME) / sizeof(wchar_t) - 1;
    const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
    // 0 on failure; more than fits when the buffer was too small.
    if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) return nullptr;
    path[folderLength] = L'\\';
    path[folderLength + 1] = 0;
    lstrcatW(path, COMMON_DIALOGS_NAME);
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FileDialogFunction FindDialogFunction(const char* name) {
    if (commonDialogs == nullptr) commonDialogs = LoadCommonDialogs();
    if (commonDialogs == nullptr) return nullptr;
    const FARPROC found = GetProcAddress(commonDialogs, name);
    // By way of void(*)(), the one pointer type that converts to any other without a warning.
    return reinterpret_cast<FileDialogFunction>(reinterpret_cast<void (*)()>(found));
}

void FillCommon(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity) {
    // memset rather than `= {}`: padding bytes are zero as well, and no field is left to chance.
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof(OPENFILENAMEW);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = FILTER;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = static_cast<DWORD>(capacity);
}

BOOL Show(const char* name, OPENFILENAMEW& dialog) {
    const FileDialogFunction function = FindDialogFunction(name);
    if (function == nullptr) return FALSE;
    const ModalScope scope;
    return function(&dialog);
}

}  // namespace

void FillSaveDialog(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity) {
    FillCommon(dialog, owner, buffer, capacity);
    dialog.lpstrDefExt = L"qd";
    dialog.Flags = SAVE_DIALOG_FLAGS;
}

void FillOpenDialog(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity) {
    FillCommon(dialog, owner, buffer, capacity);
    dialog.Flags = OPEN_DIALOG_FLAGS;
}

BOOL ShowSaveDialog(OPENFILENAMEW& dialog) { return Show("GetSaveFileNameW", dialog); }

BOOL ShowOpenDialog(OPENFILENAMEW& dialog) { return Show("GetOpenFileNameW", dialog); }

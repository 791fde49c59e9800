// FileDialogs.cpp: the file dialogs, with comdlg32 loaded only when a dialog is first wanted.
#include "FileDialogs.h"
#include <cstring>
#include "ModalWindows.h"
#include "SystemLibrary.h"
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

FileDialogFunction FindDialogFunction(const char* name) {
    if (commonDialogs == nullptr) {
        commonDialogs = LoadSystemLibrary(COMMON_DIALOGS_NAME, fileDialogFaults.failSystem32Search);
    }
    return FindLibraryFunction<FileDialogFunction>(commonDialogs, name);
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

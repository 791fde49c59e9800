// FileDialogs.h: the common Save As and Open dialogs, their settings, and comdlg32 loaded on demand.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <cstdint>

// OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST
constexpr DWORD SAVE_DIALOG_FLAGS = 0x806;
// OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST
constexpr DWORD OPEN_DIALOG_FLAGS = 0x1804;

// Every byte zero, then owner, filter (first pair chosen), file buffer and its capacity, the "qd"
// default extension and the save flags; no title, folder, hook or template of our own.
void FillSaveDialog(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity);
// The same for opening: no default extension, the open flags.
void FillOpenDialog(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity);

// GetSaveFileNameW / GetOpenFileNameW; 0 when the player cancelled, the dialog failed, or comdlg32
// cannot be loaded.
BOOL ShowSaveDialog(OPENFILENAMEW& dialog);
BOOL ShowOpenDialog(OPENFILENAMEW& dialog);

// Failures for the tests to inject into the loading of comdlg32, so that the way older systems take
// can be run here. It is all false in the program: nothing the program reads can reach it; only test
// code assigns it.
struct FileDialogFaults {
    // The load restricted to System32 fails, as it does (with ERROR_INVALID_PARAMETER) on a system
    // that does not know LOAD_LIBRARY_SEARCH_SYSTEM32.
    bool failSystem32Search;
};
extern FileDialogFaults fileDialogFaults;

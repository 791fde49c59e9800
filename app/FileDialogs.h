// FileDialogs.h: the common Save As and Open dialogs, their settings, and comdlg32 loaded on demand.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <cstdint>

constexpr DWORD SAVE_DIALOG_FLAGS = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
constexpr DWORD OPEN_DIALOG_FLAGS = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
static_assert(SAVE_DIALOG_FLAGS == 0x806, "Save As: overwrite prompt, no read-only box, an existing folder");
static_assert(OPEN_DIALOG_FLAGS == 0x1804, "Open: no read-only box, an existing folder and file");

// Every byte zero, then owner, filter (first pair chosen), file buffer and its capacity, the "qd"
// default extension and the save flags; no title, folder, hook or template of our own.
void FillSaveDialog(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity);
// The same for opening: no default extension, the open flags.
void FillOpenDialog(OPENFILENAMEW& dialog, HWND owner, wchar_t* buffer, int32_t capacity);

// GetSaveFileNameW / GetOpenFileNameW; 0 when the player cancelled, the dialog failed, or comdlg32
// cannot be loaded.
BOOL ShowSaveDialog(OPENFILENAMEW& dialog);
BOOL ShowOpenDialog(OPENFILENAMEW& dialog);

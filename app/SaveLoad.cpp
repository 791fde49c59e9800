// SaveLoad.cpp: Save, Load, Save As and Load From: the path, the dialog, the file, the message.
#include "SaveLoad.h"
#include "FileDialogs.h"
#include "ModalWindows.h"
#include "SaveFile.h"
#include "SavedGame.h"
#include "UiState.h"

namespace {

void ShowSaveLoadError(const wchar_t* text) { ShowMessageBox(text, MB_OK | MB_ICONERROR); }

// The default path of Save and Load: as long as the executable's own path allows. A command runs to
// its end on the one GUI thread, so one buffer serves both, and the dialogs' start as well.
wchar_t defaultPath[EXTENDED_PATH_CAPACITY];

// The dialogs start from the default path where it fits their 260-character buffer (Wine's dialog
// fails on longer paths); otherwise from the bare name "game.qd" in the dialog's own folder, where
// the player sees the folder and can choose another. The exe's path is read with the long buffer:
// one just over 260 characters may still leave its folder plus "game.qd" within 260.
void FillDialogStart(wchar_t* buffer, int32_t capacity) {
    const bool besideModule = DefaultSavePath(defaultPath, EXTENDED_PATH_CAPACITY);
    BuildDialogStartPath(buffer, capacity, defaultPath, besideModule);
}

BOOL AskSavePath(wchar_t* buffer, int32_t capacity) {
    FillDialogStart(buffer, capacity);
    OPENFILENAMEW dialog;
    FillSaveDialog(dialog, uiState.mainWindow, buffer, capacity);
    return ShowSaveDialog(dialog);
}

BOOL AskLoadPath(wchar_t* buffer, int32_t capacity) {
    FillDialogStart(buffer, capacity);
    OPENFILENAMEW dialog;
    FillOpenDialog(dialog, uiState.mainWindow, buffer, capacity);
    return ShowOpenDialog(dialog);
}

using AskPath = BOOL (*)(wchar_t* buffer, int32_t capacity);

// The command's path: the one the player chose (ask), or the default file. Null when the command
// ends here: a cancelled dialog (no message), or no default path, since the executable's path
// cannot be had or its folder plus "game.qd" is too long even for the extended form; the bare name
// would then save into the current folder, which is wherever the game happened to be started from.
const wchar_t* SettlePath(bool ask, AskPath askPath, wchar_t (&asked)[SAVE_PATH_CAPACITY],
                          const wchar_t* noDefaultText) {
    if (ask) return askPath(asked, SAVE_PATH_CAPACITY) != 0 ? asked : nullptr;
    if (DefaultSavePath(defaultPath, EXTENDED_PATH_CAPACITY)) return defaultPath;
    ShowSaveLoadError(noDefaultText);
    return nullptr;
}

}  // namespace

void SaveGame(bool ask) {
    wchar_t asked[SAVE_PATH_CAPACITY];
    const wchar_t* const path = SettlePath(ask, AskSavePath, asked, L"Could not create save file.");
    if (path == nullptr) return;
    // Only now: the clock kept ticking while the dialog was open.
    const SaveRecord record = EncodeLiveGame();
    switch (WriteSaveFile(path, record)) {
        case SaveWriteResult::Written:
            break;
        case SaveWriteResult::CreateFailed:
            ShowSaveLoadError(L"Could not create save file.");
            break;
        case SaveWriteResult::WriteFailed:
            ShowSaveLoadError(L"Could not write save file.");
            break;
    }
}

void LoadGame(bool ask) {
    wchar_t asked[SAVE_PATH_CAPACITY];
    const wchar_t* const path = SettlePath(ask, AskLoadPath, asked, L"Could not open save file.");
    if (path == nullptr) return;
    SaveRecord record;
    switch (ReadSaveFile(path, record)) {
        case SaveReadResult::Read:
            break;
        case SaveReadResult::OpenFailed:
            ShowSaveLoadError(L"Could not open save file.");
            return;
        case SaveReadResult::ReadFailed:
            ShowSaveLoadError(L"Could not read save file.");
            return;
    }
    DecodedRecord decoded;
    switch (DecodeSaveRecord(record, decoded)) {
        case DecodeOutcome::Accepted:
            break;
        case DecodeOutcome::FormatRejected:
            ShowSaveLoadError(L"Invalid save file format.");
            return;
        case DecodeOutcome::ContentsRejected:
            ShowSaveLoadError(L"Save file contents are invalid.");
            return;
    }
    // The first change to the live game, after the record has passed every test.
    ApplyLoadedGame(decoded);
}

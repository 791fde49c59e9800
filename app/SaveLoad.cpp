// SaveLoad.cpp: Save, Load, Save As and Load From: the path, the dialog, the file, the message.
#include "SaveLoad.h"
#include "FileDialogs.h"
#include "ModalWindows.h"
#include "SaveFile.h"
#include "SavedGame.h"
#include "UiState.h"

namespace {

void ShowSaveLoadError(const wchar_t* text) { ShowMessageBox(text, MB_OK | MB_ICONERROR); }

BOOL AskSavePath(wchar_t* buffer, int32_t capacity) {
    DefaultSavePath(buffer, capacity);
    OPENFILENAMEW dialog;
    FillSaveDialog(dialog, uiState.mainWindow, buffer, capacity);
    return ShowSaveDialog(dialog);
}

BOOL AskLoadPath(wchar_t* buffer, int32_t capacity) {
    DefaultSavePath(buffer, capacity);
    OPENFILENAMEW dialog;
    FillOpenDialog(dialog, uiState.mainWindow, buffer, capacity);
    return ShowOpenDialog(dialog);
}

}  // namespace

void SaveGame(bool ask) {
    wchar_t path[SAVE_PATH_CAPACITY];
    if (ask) {
        if (AskSavePath(path, SAVE_PATH_CAPACITY) == 0) return;
    } else {
        DefaultSavePath(path, SAVE_PATH_CAPACITY);
    }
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
    wchar_t path[SAVE_PATH_CAPACITY];
    if (ask) {
        if (AskLoadPath(path, SAVE_PATH_CAPACITY) == 0) return;
    } else {
        DefaultSavePath(path, SAVE_PATH_CAPACITY);
    }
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

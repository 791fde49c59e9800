// ModalWindows.h: the program's own modal windows (message boxes, file dialogs), counted while they
// are open, so that commands posted into their loops cannot stack one inside another.
#pragma once
#include <windows.h>

// Held for the whole of one modal call: the count goes up before the window opens and back down
// once its loop has returned.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// True while one of the program's modal windows is open, that is while the messages of the main
// window are dispatched from inside its loop.
bool ModalWindowOpen();

// Every message box of the program: MessageBoxW(uiState.mainWindow, text, PROGRAM_TITLE, type)
// inside a ModalScope. The button pressed is not used.
void ShowMessageBox(const wchar_t* text, UINT type);

// The congratulation (information icon, OK), unless one is already open. A winning click delivered
// inside another box still shows its one congratulation; inside the congratulation's own loop a
// posted Undo and winning click would otherwise win again, each box inside the one before.
void ShowCongratulation(const wchar_t* text);

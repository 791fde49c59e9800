// ModalWindows.h: the program's own modal windows (message boxes, file dialogs), counted while they
// are open, so that commands posted into their loops neither stack one box inside another nor change
// the game under a box.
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

// The congratulation: information icon, OK. Only a click outside every box can win, since no
// command but Exit runs while one is open, so it never opens inside another box.
void ShowCongratulation(const wchar_t* text);

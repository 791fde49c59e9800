// ModalWindows.cpp: the count of open modal windows and the message boxes that go through it.
#include "ModalWindows.h"
#include <cstdint>
#include "ProgramTitle.h"
#include "UiState.h"

namespace {

// Modal loops nest on the one GUI thread, so a plain count is enough: no other thread touches it.
int32_t openModalWindows;

}  // namespace

ModalScope::ModalScope() { ++openModalWindows; }

ModalScope::~ModalScope() { --openModalWindows; }

bool ModalWindowOpen() { return openModalWindows > 0; }

void ShowMessageBox(const wchar_t* text, UINT type) {
    const ModalScope scope;
    MessageBoxW(uiState.mainWindow, text, PROGRAM_TITLE, type);
}

void ShowCongratulation(const wchar_t* text) { ShowMessageBox(text, MB_OK | MB_ICONINFORMATION); }

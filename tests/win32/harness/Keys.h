// Keys.h: accelerator key presses as the program's loop sees them, with Ctrl and Shift held through
// the thread's keyboard state.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

// Presses an accelerator as the program's loop would see it: sets VK_CONTROL / VK_SHIFT (and
// VK_MENU up) with SetKeyboardState, builds a WM_KEYDOWN for `virtualKey` addressed to `target`
// (the main window or a child, e.g. a tile button), runs TranslateAcceleratorW(MainWindow(),
// uiState.accelerators, &msg) (which sends the WM_COMMAND synchronously), restores the keyboard
// state and pumps what is pending. Returns TranslateAcceleratorW's result: non-zero when the key
// was an accelerator (the loop would then not dispatch it).
int32_t PressAccelerator(HWND target, WORD virtualKey, bool control, bool shift);
// Sets only the thread's Ctrl/Shift key state (for tests that post keys into a real loop);
// RestoreKeyboard puts back what was there before the first call.
void HoldModifiers(bool control, bool shift);
void RestoreKeyboard();

}  // namespace w32test

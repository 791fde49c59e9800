// Keys.cpp: accelerator key presses as the program's loop sees them, with the modifier keys held
// through the thread's keyboard state (TranslateAcceleratorW reads Ctrl and Shift with GetKeyState).
#include "Keys.h"
#include "MainWindowHarness.h"
#include "UiState.h"

namespace w32test {
namespace {

BYTE savedKeys[256] = {};
bool saved = false;

BYTE Down(bool down) { return down ? 0x80 : 0x00; }

}  // namespace

void HoldModifiers(bool control, bool shift) {
    if (!saved) {
        GetKeyboardState(savedKeys);
        saved = true;
    }
    BYTE keys[256];
    for (int32_t i = 0; i < 256; ++i) keys[i] = savedKeys[i];
    keys[VK_CONTROL] = keys[VK_LCONTROL] = Down(control);
    keys[VK_RCONTROL] = 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = Down(shift);
    keys[VK_RSHIFT] = 0;
    keys[VK_MENU] = keys[VK_LMENU] = keys[VK_RMENU] = 0;
    SetKeyboardState(keys);
}

void RestoreKeyboard() {
    if (!saved) return;
    SetKeyboardState(savedKeys);
    saved = false;
}

int32_t PressAccelerator(HWND target, WORD virtualKey, bool control, bool shift) {
    HoldModifiers(control, shift);
    MSG message = {};
    message.hwnd = target;
    message.message = WM_KEYDOWN;
    message.wParam = virtualKey;
    // Repeat count 1 and the scan code, as a real first key press carries.
    message.lParam = static_cast<LPARAM>(1u | (MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16));
    message.time = GetTickCount();
    const int32_t translated = TranslateAcceleratorW(MainWindow(), uiState.accelerators, &message);
    RestoreKeyboard();
    PumpPending();
    return translated;
}

}  // namespace w32test
